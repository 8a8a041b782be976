#pragma once

#include <future>
#include <string>
#include <vector>

namespace platform {

// Writes batches of files on a worker thread, each through the atomic
// writer, so that saving while the writer types never waits for the disk.
// One batch is written at a time; a caller that writes the same files on
// its own thread calls Wait() first, so an older batch can never land over
// newer bytes.
class BackgroundWriter {
  public:
    struct File {
        std::string path;
        std::string bytes;
    };

    BackgroundWriter() = default;
    // Waits for the batch under way: its files are never left half-done.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // True while a batch is being written.
    bool Busy() const;
    // Starts writing the files; false (and nothing started) while the
    // previous batch has not been collected by Wait().
    bool Start(std::vector<File> files);
    // Waits for the batch under way, if any, and gives the paths of its
    // files that could not be written (each keeps its previous version).
    // A finished batch's failures are given once.
    std::vector<std::string> Wait();

  private:
    std::future<std::vector<std::string>> m_batch;
};

}  // namespace platform
