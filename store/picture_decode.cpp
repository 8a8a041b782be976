/*
 * Decodes one picture file at a time on a std::async thread and keeps the result for repeated
 * reads.
 */
#include "store/picture_decode.h"

#include <chrono>

void PictureDecode::Start(const std::string& path) {
    if (m_decoding.valid()) {
        m_decoding.wait();  // the worker must not outlive what it decodes for
    }
    m_path = path;
    m_picture = platform::TilePicture();
    m_decoding = std::async(std::launch::async, platform::TilePicture::Decode, path);
}

const platform::TilePicture& PictureDecode::Get() {
    if (m_decoding.valid()) {
        // Taking the result leaves the future invalid, so later calls skip this block and a failed
        // decode is not tried again.
        m_picture = m_decoding.get();
        if (!m_picture.IsOk()) {
            m_picture = platform::TilePicture::FromImage(platform::DecodePicture(m_path));
        }
    }
    return m_picture;
}

bool PictureDecode::Ready() const {
    return !m_decoding.valid() ||
           m_decoding.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}
