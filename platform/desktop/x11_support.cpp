/*
 * Makes the few X requests the window code needs, over the xcb connection Qt already holds. Each
 * request is followed by its reply, read at once, which the caller frees. When Qt does not run on
 * X, Connection gives null and each call falls back to its "unknown" answer. X11_Start_Move relies
 * on X11_Window_Manager_Running and Supported_By_Window_Manager before it sends its client
 * message.
 */
#include "platform/desktop/x11_support.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstring>
#include <xcb/xcb.h>

namespace {

xcb_connection_t* Connection() {
  // nativeInterface gives null on any platform other than X, and qGuiApp is null before the
  // application exists.
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  // With only_if_exists 0 the server creates the atom if it is new, so a reply always carries a
  // usable atom.
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  if (!reply) return XCB_ATOM_NONE;
  const xcb_atom_t atom = reply->atom;
  free(reply);
  return atom;
}

}  // namespace

bool X11_Display_Reachable() {
  // xcb_connect hands back a connection object even when it fails, so the check and the disconnect
  // run in both cases.
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  const bool ok = xcb_connection_has_error(c) == 0;
  xcb_disconnect(c);
  return ok;
}

std::string X11_Resources() {
  xcb_connection_t* c = Connection();
  if (!c) return {};
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  // The property is text of any length: a megabyte is far more than any desktop sets.
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      c, xcb_get_property(c, 0, root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 1 << 18), nullptr);
  if (!reply) return {};
  std::string resources(static_cast<const char*>(xcb_get_property_value(reply)),
                        static_cast<size_t>(xcb_get_property_value_length(reply)));
  free(reply);
  return resources;
}

void X11_Skip_Taskbar(QWidget* widget) {
  xcb_connection_t* c = Connection();
  if (!c) return;
  const xcb_atom_t states[] = {Atom(c, "_NET_WM_STATE_SKIP_TASKBAR"),
                               Atom(c, "_NET_WM_STATE_SKIP_PAGER")};
  // Appending keeps any states already on the window, and the 2 is the count of atoms in states.
  xcb_change_property(c, XCB_PROP_MODE_APPEND, static_cast<xcb_window_t>(widget->winId()),
                      Atom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32, 2, states);
  xcb_flush(c);
}

int X11_Pointer_Button_Down() {
  xcb_connection_t* c = Connection();
  if (!c) return -1;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  xcb_query_pointer_reply_t* reply =
      xcb_query_pointer_reply(c, xcb_query_pointer(c, screen->root), nullptr);
  if (!reply) return -1;
  // Only buttons 1 to 3 count, so a wheel step, which X reports as button 4 or 5, never reads as a
  // button down.
  const uint16_t buttons = XCB_KEY_BUT_MASK_BUTTON_1 | XCB_KEY_BUT_MASK_BUTTON_2 |
                           XCB_KEY_BUT_MASK_BUTTON_3;
  const int down = (reply->mask & buttons) ? 1 : 0;
  free(reply);
  return down;
}

int X11_Has_Focus(QWidget* widget) {
  xcb_connection_t* c = Connection();
  if (!c) return -1;
  xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
  if (!reply) return -1;
  // Only the widget's own top-level X window counts; focus on any other window gives 0.
  const int focused = reply->focus == static_cast<xcb_window_t>(widget->winId()) ? 1 : 0;
  free(reply);
  return focused;
}

bool X11_Window_Manager_Running() {
  xcb_connection_t* c = Connection();
  if (!c) return false;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  // The property holds one window id when a compliant manager runs: 4 bytes in format 32.
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      c, xcb_get_property(c, 0, screen->root, Atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1), nullptr);
  if (!reply) return false;
  const bool running = xcb_get_property_value_length(reply) == 4;
  free(reply);
  return running;
}

namespace {

// Whether the window manager lists the atom among those it supports.
bool Supported_By_Window_Manager(xcb_connection_t* c, xcb_window_t root, xcb_atom_t wanted) {
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      c, xcb_get_property(c, 0, root, Atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 4096), nullptr);
  if (!reply) return false;
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
  const int count = xcb_get_property_value_length(reply) / static_cast<int>(sizeof(xcb_atom_t));
  bool found = false;
  for (int i = 0; i < count && !found; ++i) found = atoms[i] == wanted;
  free(reply);
  return found;
}

}  // namespace

bool X11_Start_Move(QWidget* widget, int root_x, int root_y) {
  xcb_connection_t* c = Connection();
  // Without a window manager nobody would answer the move request, so the caller must move the
  // window itself.
  if (!c || !X11_Window_Manager_Running()) return false;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const xcb_atom_t move_resize = Atom(c, "_NET_WM_MOVERESIZE");
  if (!Supported_By_Window_Manager(c, root, move_resize)) return false;
  xcb_query_pointer_reply_t* pointer = xcb_query_pointer_reply(c, xcb_query_pointer(c, root), nullptr);
  // When the query fails the mask is 0, and the message names button 1.
  const uint16_t mask = pointer ? pointer->mask : 0;
  free(pointer);
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = static_cast<xcb_window_t>(widget->winId());
  message.type = move_resize;
  message.data.data32[0] = static_cast<uint32_t>(root_x);
  message.data.data32[1] = static_cast<uint32_t>(root_y);
  message.data.data32[2] = 8;  // _NET_WM_MOVERESIZE_MOVE
  // Example: with button 3 held the message names button 3; with buttons 2 and 3 held it still
  // names 3.
  message.data.data32[3] = (mask & XCB_BUTTON_MASK_3) ? 3 : (mask & XCB_BUTTON_MASK_2) ? 2 : 1;
  message.data.data32[4] = 1;  // asked by an application
  // The window manager takes the pointer over from the press's own grab.
  xcb_ungrab_pointer(c, XCB_CURRENT_TIME);
  // Client messages to the root reach the window manager only with these substructure masks.
  xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(c);
  return true;
}

bool X11_Screen_Origin(QWidget* widget, int& x, int& y) {
  xcb_connection_t* c = Connection();
  if (!c) return false;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
      c, xcb_translate_coordinates(c, static_cast<xcb_window_t>(widget->winId()), root, 0, 0), nullptr);
  if (!reply) return false;
  x = reply->dst_x;
  y = reply->dst_y;
  free(reply);
  return true;
}

void X11_Flush() {
  // Without X there is nothing buffered, and the call does nothing.
  if (xcb_connection_t* c = Connection()) xcb_flush(c);
}
