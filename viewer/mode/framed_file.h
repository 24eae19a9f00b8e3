// Reading a record-framed binary file: each frame is a little-endian int32 length L,
// |L| data bytes and a trailing length word. A negative L continues the record in the
// next frame; L >= 0 ends it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace viewer {

class FramedReader {
 public:
  // Throws textio::Failure(kFileNotFound) when the file cannot be opened.
  static FramedReader open_file(const std::string& path, int channel);
  // Reads from bytes that the caller keeps alive; name is shown in failures.
  static FramedReader from_memory(std::string_view bytes, std::string name, int channel);

  FramedReader(FramedReader&&) noexcept;
  FramedReader& operator=(FramedReader&&) noexcept;
  ~FramedReader();

  // One reading statement: consumes the next whole record and copies its leading
  // `size` bytes into out. A shorter record fails with "input statement requires too
  // much data", a file that ends inside the record with "end-of-file during read".
  void read_record(void* out, std::size_t size);
  // The same into a buffer that grows only with the data the file really holds, for
  // sizes taken from the file itself.
  void read_record(std::vector<unsigned char>& out, std::uint64_t size);
  // Bytes not yet consumed; no record still to come can hold more.
  std::uint64_t remaining() const;
  void close();
  [[noreturn]] void fail(std::string_view failure_name) const;

 private:
  struct Impl;
  explicit FramedReader(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// Little-endian values inside a record.
std::int32_t le_int32(const unsigned char* p);
double le_double(const unsigned char* p);

}  // namespace viewer
