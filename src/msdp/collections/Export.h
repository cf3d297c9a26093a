// The libraries are built with hidden visibility; these two macros say what crosses their edge.
#pragma once

#define QOR_EXPORT __attribute__((visibility("default")))

/// For a class that is nested in an exported one but stays inside its library.
#define QOR_HIDDEN __attribute__((visibility("hidden")))
