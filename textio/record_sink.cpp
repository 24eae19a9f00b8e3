#include <cerrno>
#include <cstdio>

#include "textio/records.h"
#include "textio/system_reason.h"

namespace textio {
namespace {
constexpr std::size_t kFlushAt = 1 << 20;
}

struct RecordSink::Impl {
  std::FILE* file = nullptr;
  bool memory = false;
  bool record_ended = false;  // in memory: the next write starts the text afresh
  bool failed = false;
  int error_number = 0;  // the first failure's errno, for the message
  std::size_t length = 0;
  std::string buffer;
  int channel = kChannelMemory;
  std::string name;

  void fail_with(int e) {
    if (!failed) error_number = e;
    failed = true;
  }
  void flush() {
    if (file == nullptr || buffer.empty()) return;
    errno = 0;
    if (std::fwrite(buffer.data(), 1, buffer.size(), file) != buffer.size()) fail_with(errno);
    buffer.clear();
  }
  Failure failure() const {
    return Failure(kWriteError, channel, name, system_reason(error_number));
  }
  void restart_memory_record() {
    if (memory && record_ended) {
      buffer.clear();
      record_ended = false;
    }
  }
  // A full disk is reported at once rather than after the whole export.
  void flush_or_fail() {
    flush();
    if (failed) throw failure();
  }
  // Closes without throwing; true when everything reached the file.
  bool finish() {
    if (file == nullptr) return !failed;
    flush();
    errno = 0;
    if (std::fclose(file) != 0) fail_with(errno);
    file = nullptr;
    return !failed;
  }
};

RecordSink::RecordSink(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
RecordSink::RecordSink(RecordSink&&) noexcept = default;
RecordSink& RecordSink::operator=(RecordSink&& other) noexcept {
  if (impl_) impl_->finish();
  impl_ = std::move(other.impl_);
  return *this;
}
RecordSink::~RecordSink() {
  if (impl_) impl_->finish();
}

RecordSink RecordSink::create_file(const std::string& path, int channel) {
  auto impl = std::make_unique<Impl>();
  impl->channel = channel;
  impl->name = path;
  impl->file = std::fopen(path.c_str(), "wb");
  // errno is taken at once: building the failure's strings may change it.
  if (impl->file == nullptr) {
    const int e = errno;
    throw Failure(kWriteError, channel, path, system_reason(e));
  }
  impl->buffer.reserve(kFlushAt + 4096);
  return RecordSink(std::move(impl));
}

RecordSink RecordSink::to_memory(std::size_t length) {
  auto impl = std::make_unique<Impl>();
  impl->memory = true;
  impl->length = length;
  return RecordSink(std::move(impl));
}

void RecordSink::put(std::string_view text) {
  Impl& s = *impl_;
  if (s.memory) {
    // An in-memory text holds one record of fixed length; the excess is cut.
    s.restart_memory_record();
    if (s.buffer.size() < s.length) s.buffer.append(text.substr(0, s.length - s.buffer.size()));
    return;
  }
  s.buffer.append(text);
  if (s.buffer.size() >= kFlushAt) s.flush_or_fail();
}

// The caller appends to the end and then calls appended, which applies the length limit or the
// flush that put would do.
std::string& RecordSink::append_buffer() {
  impl_->restart_memory_record();
  return impl_->buffer;
}

void RecordSink::appended() {
  Impl& s = *impl_;
  if (s.memory) {
    if (s.buffer.size() > s.length) s.buffer.resize(s.length);
    return;
  }
  if (s.buffer.size() >= kFlushAt) s.flush_or_fail();
}

void RecordSink::end_record() {
  Impl& s = *impl_;
  if (s.memory) {
    s.record_ended = true;
    return;
  }
  s.buffer.append("\r\n");
  if (s.buffer.size() >= kFlushAt) s.flush_or_fail();
}

void RecordSink::close() {
  if (!impl_->finish()) throw impl_->failure();
}

std::string RecordSink::text() const {
  return pad_to(impl_->buffer, impl_->length);
}
int RecordSink::channel() const {
  return impl_->channel;
}
const std::string& RecordSink::file_name() const {
  return impl_->name;
}

}  // namespace textio
