#include "platform/gui/window_surface.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QWidget>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <vector>
#include <xcb/shape.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

namespace platform::gui {

namespace {

// What the X server's pixel format must be for a picture's rows to go to it
// unchanged: 32 bits a pixel, blue in the lowest byte, in this machine's
// byte order.
bool pixelsMatch(xcb_connection_t* connection, xcb_window_t window, quint8* depth)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const bool littleEndian = QSysInfo::ByteOrder == QSysInfo::LittleEndian;
    if ((setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) != littleEndian)
        return false;
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
    bool ok = geometry && attributes && (geometry->depth == 24 || geometry->depth == 32);
    if (ok) {
        *depth = geometry->depth;
        ok = false;
        for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem; xcb_format_next(&formats)) {
            if (formats.data->depth == *depth)
                ok = formats.data->bits_per_pixel == 32;
        }
        bool visualFound = false;
        for (auto screens = xcb_setup_roots_iterator(setup); screens.rem && !visualFound; xcb_screen_next(&screens)) {
            for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem && !visualFound;
                 xcb_depth_next(&depths)) {
                for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals)) {
                    if (visuals.data->visual_id != attributes->visual)
                        continue;
                    visualFound = true;
                    ok = ok && visuals.data->red_mask == 0xff0000 && visuals.data->green_mask == 0xff00
                         && visuals.data->blue_mask == 0xff;
                    break;
                }
            }
        }
        ok = ok && visualFound;
    }
    free(geometry);
    free(attributes);
    return ok;
}

// A block of memory the X server reads the pixels from (MIT-SHM): a put is
// then a request of a few bytes instead of the pixels themselves, and the
// puts of a refresh go to the server in one write. Only a server on this
// machine can attach it; elsewhere the pixels go in the requests.
class SharedPixels {
public:
    SharedPixels(xcb_connection_t* connection, std::size_t size) : connection_(connection)
    {
        const xcb_query_extension_reply_t* shm = xcb_get_extension_data(connection_, &xcb_shm_id);
        if (!shm || !shm->present)
            return;
        const int id = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
        if (id < 0)
            return;
        void* memory = shmat(id, nullptr, 0);
        if (memory != reinterpret_cast<void*>(-1)) {
            const xcb_shm_seg_t segment = xcb_generate_id(connection_);
            xcb_generic_error_t* error = xcb_request_check(connection_, xcb_shm_attach_checked(connection_, segment, quint32(id), 1));
            if (!error) {
                segment_ = segment;
                memory_ = static_cast<uchar*>(memory);
            } else {
                std::free(error);
                shmdt(memory);
            }
        }
        // Marked for removal at once: it goes when the server and this
        // process have let go of it, even if this process dies.
        shmctl(id, IPC_RMID, nullptr);
    }

    ~SharedPixels()
    {
        if (!memory_)
            return;
        xcb_discard_reply(connection_, xcb_shm_detach_checked(connection_, segment_).sequence);
        xcb_flush(connection_);
        shmdt(memory_);
    }

    uchar* memory() const { return memory_; }
    xcb_shm_seg_t segment() const { return segment_; }

private:
    xcb_connection_t* connection_;
    xcb_shm_seg_t segment_ = 0;
    uchar* memory_ = nullptr;
};

class X11WindowSurface final : public WindowSurface, public QAbstractNativeEventFilter {
public:
    X11WindowSurface(xcb_connection_t* connection, xcb_window_t parent, quint8 depth, const QRect& area,
                     qreal ratio, SurfaceExposed exposed)
        : connection_(connection), depth_(depth), area_(area), ratio_(ratio), exposed_(std::move(exposed))
    {
        deviceArea_ = toDevice(area);
        window_ = xcb_generate_id(connection_);
        // No background: the server leaves the pixels alone until they are
        // put, instead of clearing them first (a flicker).
        const quint32 values[] = {XCB_BACK_PIXMAP_NONE, XCB_EVENT_MASK_EXPOSURE};
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, parent, qint16(deviceArea_.x()),
                          qint16(deviceArea_.y()), quint16(deviceArea_.width()), quint16(deviceArea_.height()), 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXMAP | XCB_CW_EVENT_MASK,
                          values);
        // An empty input shape: the pointer does not see this window, so the
        // widget gets its presses, moves, enters and leaves as before.
        xcb_shape_rectangles(connection_, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED, window_,
                             0, 0, 0, nullptr);
        gc_ = xcb_generate_id(connection_);
        xcb_create_gc(connection_, gc_, window_, 0, nullptr);
        xcb_map_window(connection_, window_);
        xcb_flush(connection_);
        // The largest request the server takes, in bytes (the length is
        // counted in 4-byte units).
        maxRequestBytes_ = std::size_t(xcb_get_maximum_request_length(connection_)) * 4;
        shared_ = std::make_unique<SharedPixels>(connection_, std::size_t(deviceArea_.width()) * deviceArea_.height() * 4);
        if (!shared_->memory())
            shared_.reset();
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~X11WindowSurface() override
    {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        // The widget's window may be gone already, and this one with it: an
        // error about that is of no interest, so it is asked for and dropped.
        shared_.reset();
        xcb_discard_reply(connection_, xcb_free_gc_checked(connection_, gc_).sequence);
        xcb_discard_reply(connection_, xcb_destroy_window_checked(connection_, window_).sequence);
        xcb_flush(connection_);
    }

    QRect area() const override { return area_; }

    void put(const QImage& picture, const QRegion& region) override
    {
        const QRect pictureRect = picture.rect();
        for (const QRect& part : region & area_) {
            const QRect device = toDevice(part) & deviceArea_ & pictureRect;
            if (device.isEmpty())
                continue;
            const std::size_t rowBytes = std::size_t(device.width()) * 4;
            if (shared_) {
                putShared(picture, device);
                continue;
            }
            // A put request has a 24-byte header; the rest is rows.
            const int rowsPerRequest = int(std::max<std::size_t>(1, (maxRequestBytes_ - 24) / rowBytes));
            for (int y = device.top(); y <= device.bottom(); y += rowsPerRequest) {
                const int rows = std::min(rowsPerRequest, device.bottom() - y + 1);
                rows_.resize(rowBytes * std::size_t(rows));
                for (int row = 0; row < rows; ++row)
                    std::memcpy(rows_.data() + rowBytes * std::size_t(row),
                                picture.constScanLine(y + row) + std::size_t(device.x()) * 4, rowBytes);
                xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, gc_, quint16(device.width()),
                              quint16(rows), qint16(device.x() - deviceArea_.x()), qint16(y - deviceArea_.y()), 0,
                              depth_, quint32(rows_.size()), rows_.data());
            }
        }
        xcb_flush(connection_);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_EXPOSE)
            return false;
        const auto* expose = reinterpret_cast<const xcb_expose_event_t*>(event);
        if (expose->window != window_)
            return false;
        lost_ += toWidget(QRect(expose->x + deviceArea_.x(), expose->y + deviceArea_.y(), expose->width, expose->height));
        // The server sends a lost area as several rectangles; the last says
        // that no more follow.
        if (expose->count == 0) {
            const QRegion lost = lost_;
            lost_ = QRegion();
            if (exposed_)
                exposed_(lost);
        }
        return true;
    }

private:
    // The part goes into the shared block, laid out as the area is, and the
    // server is asked to take it from there. The server may read the block
    // later than this returns: a part written again before that only shows
    // its newer pixels sooner, since a put of them follows anyway.
    void putShared(const QImage& picture, const QRect& device)
    {
        const std::size_t areaRowBytes = std::size_t(deviceArea_.width()) * 4;
        const std::size_t rowBytes = std::size_t(device.width()) * 4;
        const int left = device.x() - deviceArea_.x();
        const int top = device.y() - deviceArea_.y();
        for (int row = 0; row < device.height(); ++row)
            std::memcpy(shared_->memory() + areaRowBytes * std::size_t(top + row) + std::size_t(left) * 4,
                        picture.constScanLine(device.y() + row) + std::size_t(device.x()) * 4, rowBytes);
        xcb_shm_put_image(connection_, window_, gc_, quint16(deviceArea_.width()), quint16(deviceArea_.height()),
                          quint16(left), quint16(top), quint16(device.width()), quint16(device.height()), qint16(left),
                          qint16(top), depth_, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, shared_->segment(), 0);
    }

    // Widget coordinates to the window's device pixels, covering every
    // pixel the rectangle touches.
    QRect toDevice(const QRect& rect) const
    {
        const int left = int(std::floor(rect.x() * ratio_));
        const int top = int(std::floor(rect.y() * ratio_));
        const int right = int(std::ceil((rect.x() + rect.width()) * ratio_));
        const int bottom = int(std::ceil((rect.y() + rect.height()) * ratio_));
        return QRect(left, top, right - left, bottom - top);
    }
    QRect toWidget(const QRect& rect) const
    {
        const int left = int(std::floor(rect.x() / ratio_));
        const int top = int(std::floor(rect.y() / ratio_));
        const int right = int(std::ceil((rect.x() + rect.width()) / ratio_));
        const int bottom = int(std::ceil((rect.y() + rect.height()) / ratio_));
        return QRect(left, top, right - left, bottom - top);
    }

    xcb_connection_t* connection_;
    quint8 depth_;
    QRect area_;
    QRect deviceArea_;
    qreal ratio_;
    SurfaceExposed exposed_;
    xcb_window_t window_ = 0;
    xcb_gcontext_t gc_ = 0;
    std::size_t maxRequestBytes_ = 0;
    std::vector<uchar> rows_;
    std::unique_ptr<SharedPixels> shared_;
    QRegion lost_;
};

} // namespace

std::unique_ptr<WindowSurface> makeWindowSurface(QWidget& widget, const QRect& area, SurfaceExposed exposed)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !widget.isWindow() || !widget.isVisible() || area.isEmpty())
        return nullptr;
    xcb_connection_t* connection = x11->connection();
    if (!connection || xcb_connection_has_error(connection))
        return nullptr;
    const xcb_query_extension_reply_t* shape = xcb_get_extension_data(connection, &xcb_shape_id);
    if (!shape || !shape->present)
        return nullptr;
    const auto parent = xcb_window_t(widget.winId());
    quint8 depth = 0;
    if (!parent || !pixelsMatch(connection, parent, &depth))
        return nullptr;
    return std::make_unique<X11WindowSurface>(connection, parent, depth, area & widget.rect(),
                                              widget.devicePixelRatioF(), std::move(exposed));
}

} // namespace platform::gui
