/*
 * Reads another client's PRIMARY selection over a connection of its own and decides, for each
 * target window, whether PRIMARY tells what is selected there and which keys paste into it.
 * selectedText is the entry point. It classifies the window through pasteKeys and isGtkTextWindow,
 * which both read WM_CLASS through windowClass. It then checks with ownsPrimary that the window's
 * client holds PRIMARY, and only then asks the owner through convert, which has the text written
 * onto a hidden requestor window. The connection, the requestor window and the atoms are set up
 * once in the constructor; if connecting fails, the public calls answer Ctrl+V or nullopt.
 */
#include "platform/X11PrimarySelection.h"

#include "platform/Logging.h"

#include <QElapsedTimer>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>
#include <xcb/xcb.h>

namespace {

// xcb returns each reply and event as a malloc'd block the caller must free; this holder frees it
// with std::free when it leaves scope, and a null reply from a failed request is simply held
// empty.
template <class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;
template <class T> Reply<T> Owned(T *reply) { return Reply<T>(reply, &std::free); }

constexpr xcb_atom_t Primary = XCB_ATOM_PRIMARY;

} // namespace

X11PrimarySelection::X11PrimarySelection()
{
    // Null arguments take the display from the DISPLAY environment variable. A failed connection
    // still has to be disconnected to be freed. m_connection is then left null, which selectedText
    // and pasteKeys check before anything else.
    m_connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(m_connection)) {
        xcb_disconnect(m_connection);
        m_connection = nullptr;
        return;
    }
    const xcb_setup_t *setup = xcb_get_setup(m_connection);
    // In every resource id the bits outside this mask tell which client created it; ownsPrimary
    // compares those bits.
    m_resourceMask = setup->resource_id_mask;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(setup).data;
    m_requestor = xcb_generate_id(m_connection);
    // A 1x1 input-only window that is never mapped. convert names it as requestor, so the owner
    // writes the converted text into a property on it.
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_requestor, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    // An atom whose interning fails comes back as XCB_ATOM_NONE.
    m_themeVariant = atom("_GTK_THEME_VARIANT");
    m_utf8 = atom("UTF8_STRING");
    m_property = atom("STENOVA_SELECTION");
    m_timestamp = atom("TIMESTAMP");
    m_incr = atom("INCR");
}

X11PrimarySelection::~X11PrimarySelection()
{
    if (m_connection) xcb_disconnect(m_connection);
}

unsigned X11PrimarySelection::atom(const char *name)
{
    const auto reply = Owned(xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(strlen(name)), name), nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

bool X11PrimarySelection::hasProperty(unsigned window, unsigned property)
{
    // A length of 0 fetches no data, only the type; a missing property answers with type NONE.
    const auto reply = Owned(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr));
    return reply && reply->type != XCB_ATOM_NONE;
}

QString X11PrimarySelection::windowClass(unsigned window)
{
    const auto wmClass = Owned(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256), nullptr));
    if (!wmClass) return {};
    return QString::fromLatin1(static_cast<const char *>(xcb_get_property_value(wmClass.get())),
                               xcb_get_property_value_length(wmClass.get()))
        .toLower();
}

PasteKeys X11PrimarySelection::pasteKeys(unsigned window)
{
    if (!m_connection || !window) return PasteKeys::CtrlV;
    // The first list matches whole names after splitting at the NULs, the second any substring, so
    // a class such as "my-terminal" matches "terminal".
    const QString names = windowClass(window);
    // Terminals that paste PRIMARY with Shift+Insert and have no key for the clipboard.
    for (const char *term : {"xterm", "urxvt", "rxvt", "st-256color"})
        if (names.split(u'\0').contains(QLatin1String(term))) return PasteKeys::ShiftInsertPrimary;
    // Terminals that paste the clipboard with Ctrl+Shift+V: Ctrl+V would reach the shell.
    for (const char *term : {"terminal", "tilix", "terminator", "sakura", "guake", "konsole", "kitty", "alacritty",
                             "terminology", "tilda"})
        if (names.contains(QLatin1String(term))) return PasteKeys::CtrlShiftV;
    return PasteKeys::CtrlV;
}

bool X11PrimarySelection::isGtkTextWindow(unsigned window)
{
    // GTK 3 marks its top-level windows with the theme variant.
    if (!hasProperty(window, m_themeVariant)) return false;
    const QString names = windowClass(window);
    for (const char *own : {"libreoffice", "soffice", "firefox", "thunderbird", "chrom", "evolution"})
        if (names.contains(QLatin1String(own))) return false;
    return true;
}

bool X11PrimarySelection::ownsPrimary(unsigned window)
{
    const auto owner =
        Owned(xcb_get_selection_owner_reply(m_connection, xcb_get_selection_owner(m_connection, Primary), nullptr));
    // Ids from one client share the bits above the mask. With a mask of 0x001fffff, owner
    // 0x04a00012 and window 0x04a00007 both reduce to 0x04a00000: the same client, whichever of
    // its windows made the selection.
    return owner && owner->owner != XCB_NONE && (owner->owner & ~m_resourceMask) == (window & ~m_resourceMask);
}

std::optional<QString> X11PrimarySelection::selectedText(unsigned window, int timeoutMs)
{
    if (!m_connection || !window) return std::nullopt;
    // Any window whose paste keys are not Ctrl+V is treated as a terminal here.
    if (pasteKeys(window) != PasteKeys::CtrlV) {
        // A terminal: a copy key would interrupt what runs there. Terminals keep PRIMARY after
        // their selection is cleared, so only a selection made since the last one taken counts:
        // each selection renews PRIMARY's time stamp.
        if (!ownsPrimary(window)) return QString();
        // The TIMESTAMP target gives the time the owner took PRIMARY, which stays the same until a
        // new selection is made there. An equal stamp means that selection was already taken, so
        // an empty string is reported.
        const std::optional<QByteArray> stamp = convert(m_timestamp, timeoutMs);
        if (!stamp || *stamp == m_takenStamp) return QString();
        m_takenStamp = *stamp;
        // The stamp is stored before the text is fetched, so a failed UTF-8 conversion still uses
        // up that selection and yields an empty string.
        return QString::fromUtf8(convert(m_utf8, timeoutMs).value_or(QByteArray()));
    }
    // nullopt tells the caller to copy instead.
    if (!isGtkTextWindow(window)) {
        qCDebug(lcAutomation) << "not a GTK text window: copying";
        return std::nullopt;
    }
    if (!ownsPrimary(window)) {
        qCDebug(lcAutomation) << "PRIMARY is not the text window's: nothing is selected there";
        return QString();
    }
    const std::optional<QByteArray> text = convert(m_utf8, timeoutMs);
    if (!text) return std::nullopt;
    return QString::fromUtf8(*text);
}

std::optional<QByteArray> X11PrimarySelection::convert(unsigned target, int timeoutMs)
{
    const xcb_atom_t property = m_property;
    // An answer that came after an earlier timeout must not pass for this one.
    while (Owned(xcb_poll_for_event(m_connection))) {}
    // Deleting the property first keeps a value left by an earlier request from being read as this
    // answer.
    xcb_delete_property(m_connection, m_requestor, property);
    // The owner answers with a SelectionNotify event sent to m_requestor.
    xcb_convert_selection(m_connection, m_requestor, Primary, target, property, XCB_CURRENT_TIME);
    xcb_flush(m_connection);

    QElapsedTimer elapsed;
    elapsed.start();
    bool converted = false;
    for (;;) {
        while (auto event = Owned(xcb_poll_for_event(m_connection))) {
            // The top bit of response_type only marks events sent by another client, such as the
            // owner's SelectionNotify, so it is masked off; every other event is dropped.
            if ((event->response_type & 0x7f) != XCB_SELECTION_NOTIFY) continue;
            const auto *notify = reinterpret_cast<const xcb_selection_notify_event_t *>(event.get());
            if (notify->requestor != m_requestor || notify->selection != Primary) continue;
            if (notify->property == XCB_NONE) return std::nullopt; // the owner refused
            converted = true;
            break;
        }
        if (converted) break;
        // With timeoutMs 100 and 30 ms gone, poll waits up to 70 ms for the connection's socket to
        // become readable, and then the events are read again.
        const int left = timeoutMs - static_cast<int>(elapsed.elapsed());
        if (left <= 0 || xcb_connection_has_error(m_connection)) {
            qCWarning(lcAutomation) << "the owner of PRIMARY did not answer: copying";
            return std::nullopt;
        }
        pollfd fd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        poll(&fd, 1, left);
    }
    // delete=1 removes the property once it is read; 1<<20 units allows up to 4 MiB.
    const auto reply = Owned(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 1, m_requestor, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 20),
        nullptr));
    // INCR (too large) or another type than asked for: unknown.
    if (!reply || (target == m_utf8 && reply->type != m_utf8) || reply->type == m_incr) return std::nullopt;
    // For the TIMESTAMP target the type is not checked, so its raw bytes are returned for
    // comparison.
    return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}
