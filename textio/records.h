// Records of text files and in-memory texts: where free-form reading takes its
// values from and where the writers put theirs.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace textio {

// The failure names that the reading and writing rules can meet.
inline constexpr std::string_view kFileNotFound = "file not found";
inline constexpr std::string_view kEndOfFile = "end-of-file during read";
inline constexpr std::string_view kInputConversion = "input conversion error";
inline constexpr std::string_view kTooMuchData = "input statement requires too much data";
inline constexpr std::string_view kTypeMismatch = "format/variable-type mismatch";
inline constexpr std::string_view kWriteError = "write error";

// Channel numbers that appear in failure messages.
inline constexpr int kChannelStructure = 10;  // position and symmetry files
inline constexpr int kChannelParameters = 14;
inline constexpr int kChannelCoefficients = 19;
inline constexpr int kChannelExport = 22;
inline constexpr int kChannelExportSecond = 23;
inline constexpr int kChannelMemory = 0;  // in-memory texts

// A failed read, write or conversion. The viewer shows what() in a message box and
// abandons the operation; nothing in this library ends the program.
class Failure : public std::runtime_error {
 public:
  // reason: the system's words when it refused the file (see system_reason.h).
  Failure(std::string_view name, int channel, std::string file, std::string reason = {});
  const std::string& name() const { return name_; }
  int channel() const { return channel_; }
  const std::string& file() const { return file_; }
  // Empty when the file opened and only its contents failed.
  const std::string& reason() const { return reason_; }

 private:
  std::string name_;
  int channel_;
  std::string file_;
  std::string reason_;
};

// The longest record of a file, counted up to its line feed: far beyond any line of
// the files read here, so a longer one is malformed (and a file of one huge line
// costs no more than a short one).
inline constexpr std::size_t kMaxRecordLength = std::size_t(1) << 20;

// A source of records: a text file read record by record (a record ends at LF, a CR
// before it is dropped, a record holding only byte 26 ends the file), or one
// in-memory text that counts as one record. A file is read as its records are asked
// for, never held whole.
class RecordSource {
 public:
  // Throws Failure(kFileNotFound) when the file cannot be opened.
  static RecordSource open_file(const std::string& path, int channel);
  static RecordSource from_text(std::string_view text);
  // A file's contents already in memory, read record by record like the file.
  static RecordSource from_file_data(std::string data, int channel, std::string file_name);

  RecordSource(RecordSource&&) noexcept;
  RecordSource& operator=(RecordSource&&) noexcept;
  ~RecordSource();

  // The next record without its line end; false at the end of the data. A file's
  // record longer than kMaxRecordLength throws Failure(kInputConversion).
  bool next_record(std::string& record);
  // Back to the first record.
  void rewind();
  int channel() const;
  const std::string& file_name() const;
  [[noreturn]] void fail(std::string_view failure_name) const;

 private:
  struct Impl;
  explicit RecordSource(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// A sink of records: a text file (every record ends with CR LF; an existing file is
// replaced) or an in-memory text of fixed length (each statement writes it from its
// first character, the rest blank; one left open by $ is continued).
class RecordSink {
 public:
  // Throws Failure(kWriteError) when the file cannot be created.
  static RecordSink create_file(const std::string& path, int channel);
  static RecordSink to_memory(std::size_t length = 256);

  RecordSink(RecordSink&&) noexcept;
  RecordSink& operator=(RecordSink&&) noexcept;
  ~RecordSink();

  // Appends text to the open record.
  void put(std::string_view text);
  // For writers that format in place: append to the returned text, then call
  // appended(). Spares a copy per record in the big exports.
  std::string& append_buffer();
  void appended();
  // Ends the open record (CR LF in a file).
  void end_record();
  // Flushes and closes a file; throws Failure(kWriteError) if anything failed.
  void close();
  // In-memory sink: the text, blank-padded to its length.
  std::string text() const;
  int channel() const;
  const std::string& file_name() const;

 private:
  struct Impl;
  explicit RecordSink(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// Texts held in fixed-length fields are blank-padded; trailing blanks are dropped
// wherever a text is joined, compared or shown.
std::string_view trim_right(std::string_view text);
std::string pad_to(std::string_view text, std::size_t length);

}  // namespace textio
