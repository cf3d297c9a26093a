#pragma once

/// Has a function called before the initialiser of any library.
#define RUN_BEFORE_LOAD(function) \
  [[gnu::section(".preinit_array"), gnu::used]] static void (*const beforeLoad)() = function
