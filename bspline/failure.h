// How the library reports a broken requirement.
//
// A routine that finds one throws Failure carrying the lines it reports, each one
// free-form output record (textio's list_text layout), first the one naming the
// routine. The library's documented behaviour for a program that uses it as it is:
// write those lines to standard output, one record per line, and end the program with
// status 0. run_or_stop does exactly that around a call; a caller that wants to survive
// catches Failure itself.
#pragma once

#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace bspline {

class Failure : public std::exception {
 public:
  explicit Failure(std::vector<std::string> records) : records_(std::move(records)) {}
  const std::vector<std::string>& records() const { return records_; }
  // The first record, the one naming the routine.
  const char* what() const noexcept override;

 private:
  std::vector<std::string> records_;
};

// Writes the records to standard output, one per line, and ends the program with
// status 0.
[[noreturn]] void stop_with(const Failure& failure);

// Runs call() and returns its result; a Failure ends the program as stop_with does.
template <class Call>
decltype(auto) run_or_stop(Call&& call) {
  try {
    return std::forward<Call>(call)();
  } catch (const Failure& failure) {
    stop_with(failure);
  }
}

}  // namespace bspline
