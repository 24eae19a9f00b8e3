#include <cerrno>
#include <cstdio>

#include "textio/records.h"
#include "textio/system_reason.h"

namespace textio {

// The whole file is held in memory: the files read this way are at most a few MB,
// and a record can then be found without a stream per byte.
struct RecordSource::Impl {
  std::string data;
  std::size_t pos = 0;
  bool ended = false;
  bool memory = false;
  int channel = kChannelMemory;
  std::string file;
};

RecordSource::RecordSource(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
RecordSource::RecordSource(RecordSource&&) noexcept = default;
RecordSource& RecordSource::operator=(RecordSource&&) noexcept = default;
RecordSource::~RecordSource() = default;

RecordSource RecordSource::open_file(const std::string& path, int channel) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) {
    const int e = errno;  // before the failure's strings are built
    throw Failure(kFileNotFound, channel, path, system_reason(e));
  }
  std::string data;
  char buf[1 << 16];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
  const bool failed = std::ferror(f) != 0;
  const int read_error = errno;
  std::fclose(f);
  // A folder opens on this system but cannot be read.
  if (failed) throw Failure(kFileNotFound, channel, path, system_reason(read_error));
  return from_file_data(std::move(data), channel, path);
}

RecordSource RecordSource::from_file_data(std::string data, int channel, std::string file_name) {
  auto impl = std::make_unique<Impl>();
  impl->data = std::move(data);
  impl->channel = channel;
  impl->file = std::move(file_name);
  return RecordSource(std::move(impl));
}

RecordSource RecordSource::from_text(std::string_view text) {
  auto impl = std::make_unique<Impl>();
  impl->data = std::string(text);
  impl->memory = true;
  return RecordSource(std::move(impl));
}

bool RecordSource::next_record(std::string& record) {
  Impl& s = *impl_;
  if (s.memory) {
    if (s.ended) return false;
    record = s.data;
    s.ended = true;
    return true;
  }
  if (s.ended || s.pos >= s.data.size()) return false;
  std::size_t end = s.data.find('\n', s.pos);
  const std::size_t next = end == std::string::npos ? s.data.size() : end + 1;
  if (end == std::string::npos) end = s.data.size();
  if (end > s.pos && s.data[end - 1] == '\r') --end;
  record.assign(s.data, s.pos, end - s.pos);
  s.pos = next;
  if (record.size() == 1 && record[0] == '\x1a') {
    s.ended = true;
    return false;
  }
  return true;
}

void RecordSource::rewind() {
  impl_->pos = 0;
  impl_->ended = false;
}

int RecordSource::channel() const {
  return impl_->channel;
}
const std::string& RecordSource::file_name() const {
  return impl_->file;
}

void RecordSource::fail(std::string_view failure_name) const {
  throw Failure(failure_name, impl_->channel, impl_->file);
}

}  // namespace textio
