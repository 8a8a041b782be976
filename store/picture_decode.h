#pragma once

#include <future>
#include <string>

#include "platform/picture_file.h"
#include "platform/tile_picture.h"

// A picture file decoded on a worker thread, so that a large picture (the
// mood behind the desk) is read and made ready to draw while the window is
// being built. A file the toolkit's loaders cannot read is decoded on the
// first Get() instead.
class PictureDecode {
  public:
    PictureDecode() = default;
    PictureDecode(const PictureDecode&) = delete;
    PictureDecode& operator=(const PictureDecode&) = delete;
    // Moving over a decoding waits for it to end.
    PictureDecode(PictureDecode&&) = default;
    PictureDecode& operator=(PictureDecode&&) = default;

    // Starts decoding `path`, dropping what was there before.
    void Start(const std::string& path);
    const std::string& Path() const { return m_path; }
    // True once Get() would not wait.
    bool Ready() const;
    // Waits for the decoding; an invalid picture when the file is missing or
    // does not decode.
    const platform::TilePicture& Get();

  private:
    std::string m_path;
    std::future<platform::TilePicture> m_decoding;
    platform::TilePicture m_picture;
};
