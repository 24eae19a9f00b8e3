#include <cerrno>
#include <cstdio>
#include <cstring>

#include "textio/records.h"
#include "textio/system_reason.h"

namespace textio {
namespace {

constexpr std::size_t kChunk = std::size_t(1) << 16;

}  // namespace

// A file is read a chunk at a time, so that its memory is one chunk and one record
// whatever its size; data given in memory is one chunk that is never refilled.
struct RecordSource::Impl {
  std::FILE* file = nullptr;
  std::string chunk;
  std::size_t pos = 0;
  bool ended = false;
  bool memory = false;  // an in-memory text: one record
  int channel = kChannelMemory;
  std::string file_name;

  Impl() = default;
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
  ~Impl() {
    if (file != nullptr) std::fclose(file);
  }

  // False at the end of the data. A read error also ends it: a statement that still
  // needs values then fails as at the end of the file.
  bool refill() {
    if (file == nullptr) return false;
    chunk.resize(kChunk);
    const std::size_t n = std::fread(chunk.data(), 1, kChunk, file);
    chunk.resize(n);
    pos = 0;
    return n > 0;
  }
};

RecordSource::RecordSource(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
RecordSource::RecordSource(RecordSource&&) noexcept = default;
RecordSource& RecordSource::operator=(RecordSource&&) noexcept = default;
RecordSource::~RecordSource() = default;

RecordSource RecordSource::open_file(const std::string& path, int channel) {
  auto impl = std::make_unique<Impl>();
  impl->file = std::fopen(path.c_str(), "rb");
  if (impl->file == nullptr) {
    const int e = errno;  // before the failure's strings are built
    throw Failure(kFileNotFound, channel, path, system_reason(e));
  }
  impl->channel = channel;
  impl->file_name = path;
  // A folder opens on this system but cannot be read: the first read tells.
  impl->refill();
  if (std::ferror(impl->file) != 0) {
    const int e = errno;
    throw Failure(kFileNotFound, channel, path, system_reason(e));
  }
  return RecordSource(std::move(impl));
}

RecordSource RecordSource::from_file_data(std::string data, int channel, std::string file_name) {
  auto impl = std::make_unique<Impl>();
  impl->chunk = std::move(data);
  impl->channel = channel;
  impl->file_name = std::move(file_name);
  return RecordSource(std::move(impl));
}

RecordSource RecordSource::from_text(std::string_view text) {
  auto impl = std::make_unique<Impl>();
  impl->chunk = std::string(text);
  impl->memory = true;
  return RecordSource(std::move(impl));
}

bool RecordSource::next_record(std::string& record) {
  Impl& s = *impl_;
  if (s.memory) {
    if (s.ended) return false;
    record = s.chunk;
    s.ended = true;
    return true;
  }
  if (s.ended) return false;
  record.clear();
  bool started = false;
  for (;;) {
    if (s.pos == s.chunk.size() && !s.refill()) {
      if (!started) return false;
      break;  // a last record without line end
    }
    started = true;
    const char* from = s.chunk.data() + s.pos;
    const std::size_t left = s.chunk.size() - s.pos;
    const char* lf = static_cast<const char*>(std::memchr(from, '\n', left));
    const std::size_t take = lf != nullptr ? std::size_t(lf - from) : left;
    if (take > kMaxRecordLength - record.size()) fail(kInputConversion);
    record.append(from, take);
    s.pos += take;
    if (lf != nullptr) {
      ++s.pos;
      break;
    }
  }
  if (!record.empty() && record.back() == '\r') record.pop_back();
  if (record.size() == 1 && record[0] == '\x1a') {
    s.ended = true;
    return false;
  }
  return true;
}

void RecordSource::rewind() {
  Impl& s = *impl_;
  s.ended = false;
  s.pos = 0;
  if (s.file == nullptr) return;
  s.chunk.clear();
  std::clearerr(s.file);
  if (std::fseek(s.file, 0, SEEK_SET) != 0) s.ended = true;
}

int RecordSource::channel() const {
  return impl_->channel;
}
const std::string& RecordSource::file_name() const {
  return impl_->file_name;
}

void RecordSource::fail(std::string_view failure_name) const {
  throw Failure(failure_name, impl_->channel, impl_->file_name);
}

}  // namespace textio
