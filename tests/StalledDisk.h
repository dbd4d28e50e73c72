// A disk that stops answering: every export's write waits until let go, or
// until a few seconds have passed, should the program wait for it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "listwindow/ListExport.h"

class StalledDisk {
 public:
  StalledDisk() {
    ventrolis::SetExportWriteHandler([this](QFileDevice& file, const char* data, std::size_t size) {
      std::unique_lock lock(mutex_);
      writing_ = true;
      wakeup_.notify_all();
      if (!wakeup_.wait_for(lock, std::chrono::seconds(3), [this] { return letGo_; })) tired_ = true;
      lock.unlock();
      return file.write(data, static_cast<qint64>(size)) == static_cast<qint64>(size);
    });
  }
  ~StalledDisk() {
    LetGo();
    ventrolis::SetExportWriteHandler({});
  }
  void LetGo() {
    const std::lock_guard lock(mutex_);
    letGo_ = true;
    wakeup_.notify_all();
  }
  // A write has started and waits.
  bool Writing() {
    const std::lock_guard lock(mutex_);
    return writing_;
  }
  // A write gave up waiting: the program waited for the disk that long.
  bool Tired() {
    const std::lock_guard lock(mutex_);
    return tired_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable wakeup_;
  bool writing_ = false;
  bool letGo_ = false;
  bool tired_ = false;
};
