// Inserting or erasing bytes at random breaks the framing, and a link reads nothing behind its
// first error. So most mutations here work on whole records.

#include <random>

#include "Framing.h"
#include "Input.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace Fuzz {
namespace {

// The library mutates in place and may grow the data to maxSize, so the string is widened first
// and then cut to the size returned. The string must not be longer than maxSize on entry.
void mutateBytes(std::string& bytes, std::size_t maxSize) {
  std::size_t const size = bytes.size();
  bytes.resize(maxSize);
  bytes.resize(LLVMFuzzerMutate(reinterpret_cast<std::uint8_t*>(bytes.data()), size, maxSize));
}

// Mutates header and payload alike, then writes a length that matches the new size.
void mutateKeepingFrame(std::string& record) {
  constexpr std::size_t maxGrowth = 32;
  mutateBytes(record, record.size() + maxGrowth);
  // A record cut below a header is padded with zeros; otherwise the subtraction would wrap.
  record.resize(std::max(record.size(), headerSize));
  std::size_t length = record.size() - headerSize;
  // Fills the length from its last byte backwards, high byte first: 300 becomes 0, 0, 1, 44.
  for (std::size_t i = lengthSize; i-- != 0; length >>= 8) record[i] = static_cast<char>(length);
}

/// Gives a record the entity id or the attribute identifier of another.
void readdress(std::string& record, std::string const& model, bool entity) {
  constexpr std::size_t entityIdSize = 8;
  constexpr std::size_t attrIdSize = 2;
  // The last piece of a split stream may lack a whole header.
  if (record.size() < headerSize || model.size() < headerSize) return;
  // The entity id takes bytes 4 to 11, the attribute identifier bytes 12 and 13.
  std::size_t const start = entity ? lengthSize : lengthSize + entityIdSize;
  std::size_t const size = entity ? entityIdSize : attrIdSize;
  record.replace(start, size, model, start, size);
}

void mutate(std::string& input, std::size_t maxSize, std::minstd_rand& random) {
  // One input in four still gets plain byte mutation. Past this line the stream is not empty, so
  // there is at least one record and any() never divides by zero.
  if (input.size() <= Input::prefixSize || random() % 4 == 0) return mutateBytes(input, maxSize);

  auto records = splitRecords(std::string_view(input).substr(Input::prefixSize));
  auto const any = [&] { return records.begin() + std::ptrdiff_t(random() % records.size()); };
  switch (random() % 10) {
    case 0: input[random() % Input::prefixSize] = static_cast<char>(random()); break;
    case 1: records.erase(any()); break;
    case 2: records.erase(any() + 1, records.end()); break;
    case 3: records.insert(any(), std::string(*any())); break;
    case 4: std::iter_swap(any(), any()); break;
    case 5:
    case 6: readdress(*any(), *any(), random() % 2 == 0); break;
    // Takes 7, 8 and 9, three draws in ten.
    default: mutateKeepingFrame(*any());
  }
  input.resize(Input::prefixSize);
  for (std::string const& record : records) input += record;
}

}  // namespace
}  // namespace Fuzz

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned seed) {
  std::minstd_rand random(seed);
  std::string input(data, data + size);
  Fuzz::mutate(input, maxSize, random);
  // A repeated or grown record can push the input past maxSize; copy() then drops the tail and
  // returns the count written.
  return input.copy(reinterpret_cast<char*>(data), maxSize);
}
