/*
 * Finds a video device that can capture, reads one settled frame from it and writes it as a JPEG
 * file, with the result posted to the main-thread queue. takePicture lists the devices on the
 * caller's thread, then hands the first to a detached thread that runs grab, scales, encodes and
 * stores. That thread shares only the mailbox with the camera object, so it can outlive it. The
 * mailbox's queue pointer is read and cleared under its mutex; once it is null, a finished photo
 * is dropped without a call to done.
 */
#include "engine/platform/desktop/V4l2Camera.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"
#include "engine/media/Picture.h"
#include "engine/media/PictureCodec.h"
#include "engine/media/PictureScale.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/desktop/V4l2Library.h"

namespace engine::desktop {

namespace fs = std::filesystem;

namespace {

constexpr int kWantedWidth = 1920;
constexpr int kWantedHeight = 1080;
// Frames read and dropped before the photo: the first ones are often dark or green.
constexpr int kSettleFrames = 8;
constexpr int kJpegQuality = 95;

// A signal can interrupt the call before it has done its work, so it is repeated until it succeeds
// or fails for another reason.
int xioctl(const V4l2Library& v4l2, int fd, unsigned long request, void* arg) {
    int r;
    do r = v4l2.ioctl(fd, request, arg);
    while (r == -1 && errno == EINTR);
    return r;
}

}  // namespace

V4l2Camera::V4l2Camera(Engine& engine) : mailbox_(std::make_shared<Mailbox>()) {
    mailbox_->queue = &MainThreadQueue::of(engine);
}

// Does not wait for a capture in progress. Taking the mutex lets a post already under way finish
// first; a capture that ends later finds null and stays silent.
V4l2Camera::~V4l2Camera() {
    std::lock_guard lock(mailbox_->mutex);
    mailbox_->queue = nullptr;
}

std::vector<std::string> V4l2Camera::captureDevices() {
    std::vector<std::string> devices;
    for (int i = 0; i < 64; ++i) {
        const std::string path = "/dev/video" + std::to_string(i);
        const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        v4l2_capability caps{};
        if (::ioctl(fd, VIDIOC_QUERYCAP, &caps) == 0) {
            // capabilities covers the whole physical device, device_caps just this node. A
            // webcam's metadata node can thus show video capture in the first and not in the
            // second, and must not be picked.
            const std::uint32_t c = (caps.capabilities & V4L2_CAP_DEVICE_CAPS) ? caps.device_caps : caps.capabilities;
            if (c & V4L2_CAP_VIDEO_CAPTURE) devices.push_back(path);
        }
        ::close(fd);
    }
    return devices;
}

Picture V4l2Camera::grab(const std::string& device) {
    const V4l2Library* v4l2 = v4l2Library();
    if (!v4l2) return {};
    const int fd = v4l2->open(device.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        Log::warning("The camera " + device + " cannot be opened: " + std::strerror(errno));
        return {};
    }
    v4l2_format format{};
    format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    format.fmt.pix.width = kWantedWidth;
    format.fmt.pix.height = kWantedHeight;
    format.fmt.pix.pixelformat = V4L2_PIX_FMT_RGB24;
    format.fmt.pix.field = V4L2_FIELD_ANY;
    // The driver may succeed with a different format filled in, hence the second test; width,
    // height and row length are read back from the structure afterwards for the same reason.
    if (xioctl(*v4l2, fd, VIDIOC_S_FMT, &format) != 0 || format.fmt.pix.pixelformat != V4L2_PIX_FMT_RGB24) {
        Log::warning("The camera " + device + " gives no picture format we can read");
        v4l2->close(fd);
        return {};
    }
    const int width = static_cast<int>(format.fmt.pix.width);
    const int height = static_cast<int>(format.fmt.pix.height);
    // Rows can be padded beyond width * 3 bytes; zero means no row length was given, so rows count
    // as packed.
    const std::size_t stride =
        format.fmt.pix.bytesperline ? format.fmt.pix.bytesperline : static_cast<std::size_t>(width) * 3;
    std::vector<std::uint8_t> frame(stride * static_cast<std::size_t>(height));
    bool got = false;
    // libv4l2 offers read() on every device, streaming underneath where the device needs it.
    for (int i = 0; i <= kSettleFrames; ++i) {
        const ssize_t n = v4l2->read(fd, frame.data(), frame.size());
        if (n <= 0) {
            if (errno == EAGAIN || errno == EINTR) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                continue;
            }
            break;
        }
        // Each read overwrites the last, so the final one decides. The last row may come short:
        // 1920 x 1080 with 5760 bytes a row needs 6215040 of 6220800 bytes.
        got = static_cast<std::size_t>(n) >= stride * static_cast<std::size_t>(height - 1);
    }
    v4l2->close(fd);
    if (!got) {
        Log::warning("The camera " + device + " gave no frame");
        return {};
    }
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* s =
                frame.data() + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 3;
            std::uint8_t* d = rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
            d[3] = 255;
        }
    return Picture(width, height, std::move(rgba));
}

fs::path V4l2Camera::photoFolder() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    fs::path base = cache && *cache ? fs::path(cache) : fs::path(home && *home ? home : "/tmp") / ".cache";
    return base / "vkbusiness" / "camera";
}

Permission V4l2Camera::takePicture(int maxSize, Done done) {
    std::vector<std::string> devices = captureDevices();
    auto mailbox = mailbox_;
    if (devices.empty()) {
        // done is posted here too and not called directly, so the caller gets its answer from the
        // queue in either case.
        std::lock_guard lock(mailbox->mutex);
        if (mailbox->queue)
            mailbox->queue->post([done = std::move(done)] {
                if (done) done({std::nullopt, CameraOutcome::NoDevice});
            });
        return Permission::Granted;
    }
    std::thread([mailbox, device = devices.front(), maxSize, done = std::move(done)]() mutable {
        CameraShot shot{std::nullopt, CameraOutcome::Failed};
        Picture photo = grab(device);
        if (!photo.empty()) {
            photo = scaledToFit(photo, maxSize);
            std::vector<std::uint8_t> jpeg = encodeJpeg(photo, kJpegQuality);
            std::error_code ec;
            const fs::path folder = photoFolder();
            fs::create_directories(folder, ec);
            const auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::system_clock::now().time_since_epoch())
                                   .count();
            const fs::path file = folder / ("photo-" + std::to_string(stamp) + ".jpg");
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
            out.close();
            // close flushes what is still buffered, so the stream is tested after it. An empty
            // JPEG needs its own test because writing no bytes succeeds; a folder that could not
            // be made shows up as a failed stream.
            if (!jpeg.empty() && out)
                shot = {file.string(), CameraOutcome::Taken};
            else
                Log::warning("The photo could not be written to " + file.string());
        }
        std::lock_guard lock(mailbox->mutex);
        if (!mailbox->queue) return;
        mailbox->queue->post([done = std::move(done), shot] {
            if (done) done(shot);
        });
    }).detach();
    return Permission::Granted;
}

}  // namespace engine::desktop
