/*
 * Hands a batch of files to a thread of its own and keeps one future for it, which stays valid
 * from Start() until Wait() collects the failed paths, so a finished batch still blocks the next.
 */
#include "platform/background_writer.h"

#include <chrono>

#include "platform/atomic_file.h"

namespace platform {

BackgroundWriter::~BackgroundWriter() {
    Wait();
}

bool BackgroundWriter::Busy() const {
    return m_batch.valid() &&
           m_batch.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

bool BackgroundWriter::Start(std::vector<File> files) {
    if (m_batch.valid()) {
        return false;  // its failures must reach somebody first
    }
    m_batch = std::async(std::launch::async, [files = std::move(files)] {
        std::vector<std::string> failed;
        for (const File& file : files) {
            if (!WriteFileAtomically(file.path, file.bytes)) {
                failed.push_back(file.path);
            }
        }
        return failed;
    });
    return true;
}

std::vector<std::string> BackgroundWriter::Wait() {
    if (!m_batch.valid()) {
        return {};
    }
    // get() also empties the future, so Start() accepts a new batch.
    return m_batch.get();
}

}  // namespace platform
