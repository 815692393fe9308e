/*
 * Keeps the program's windows and its message queue: host events become queued messages,
 * PeekMessageW hands them out and DispatchMessageW passes them to the window's procedure. The
 * first window created becomes the host window, which receives host input and mirrors its
 * minimised state to the host. Classes, windows, focus and queue share one manager, and a class
 * must be registered before a window of it can be created. A lock file named after the title lets
 * another process find the program's window.
 */
#include "platform/winapi/Window.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <memory>
#include <vector>

#include "host/Host.h"
#include "platform/winapi/CallLog.h"
#include "platform/winapi/WideText.h"

namespace winapi {

namespace {

struct WindowManager {
  std::vector<WindowClass> classes;
  // Handles are the addresses of these objects; holding them by unique_ptr keeps the addresses
  // stable when the vector grows.
  std::vector<std::unique_ptr<Window>> windows;
  std::deque<Message> queue;
  WindowHandle hostWindow = nullptr;  // the program's window: host events are addressed to it
  WindowHandle focus = nullptr;
  uint32_t lastKey = 0;
  int instanceLock = -1;  // held while the program's window exists: how other instances find it
  bool refuseCreation = false;
};

constexpr wchar_t kTaskBarClass[] = L"HHTaskBar";

// At start the only window is the shell's task bar, shown.
WindowManager freshManager() {
  WindowManager state;
  auto taskBar = std::make_unique<Window>();
  taskBar->className = kTaskBarClass;
  taskBar->visible = true;
  state.windows.push_back(std::move(taskBar));
  return state;
}

WindowManager& manager() {
  static WindowManager state = freshManager();
  return state;
}

// The device's code sets the handle's low bit when it brings a window forward.
Window* resolve(WindowHandle handle) {
  // Clears the low bit, so 0x1001 finds the window at 0x1000. The result is compared with the
  // known windows before use, so null or an unknown handle gives null without being read.
  auto* window = reinterpret_cast<Window*>(reinterpret_cast<uintptr_t>(handle) & ~uintptr_t{1});
  for (auto& known : manager().windows)
    if (known.get() == window) return window;
  return nullptr;
}

std::string lockPath(const std::wstring& title) {
  std::string name = toUtf8(title);
  // A slash would turn the title into a path with directories: "a/b" becomes "a_b.lock".
  for (char& c : name)
    if (c == '/') c = '_';
  return (host::current().runtimeDir() / (name + ".lock")).string();
}

// Another process holds the lock of a window with this title.
bool otherInstanceRuns(const std::wstring& title) {
  // Opened without O_CREAT, so a search leaves no file behind; a missing file means that no
  // instance runs.
  int fd = ::open(lockPath(title).c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  // A refused lock counts as held by someone. If it is granted, closing the descriptor gives it
  // back at once. A lock taken by this same process would also refuse, since each open of the file
  // locks separately.
  bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  ::close(fd);
  return held;
}

void takeInstanceLock(const std::wstring& title) {
  int fd = ::open(lockPath(title).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  // The descriptor stays open for as long as the lock is to be held. Failing to get it is not an
  // error: the window exists all the same, without a lock of its own.
  if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    manager().instanceLock = fd;
    return;
  }
  if (fd >= 0) ::close(fd);
}

void releaseInstanceLock() {
  // Closing the descriptor is what gives up the lock; the file itself stays on disk.
  if (manager().instanceLock < 0) return;
  ::close(manager().instanceLock);
  manager().instanceLock = -1;
}

Window* addWindow(std::wstring className, std::wstring title) {
  auto window = std::make_unique<Window>();
  window->className = std::move(className);
  window->title = std::move(title);
  manager().windows.push_back(std::move(window));
  return manager().windows.back().get();
}

void post(WindowHandle window, uint32_t message, WParam wParam = 0, LParam lParam = 0) {
  manager().queue.push_back(Message{window, message, wParam, lParam});
}

// What the program's window shows, the host's window shows.
void setMinimised(Window* window, bool minimised) {
  // Returning on an unchanged state means that the host hears only of real changes.
  if (window->minimised == minimised) return;
  window->minimised = minimised;
  if (window == manager().hostWindow && host::installed()) host::current().setMinimised(minimised);
}

// A focus change whose opposite still waits in the queue takes that one back, so the window hears
// only where its focus ended. Handled late, the pair would undo each other for ever: the loss
// minimises, which takes away the focus the gain had just given back, and so on.
bool withdrawFocusChange(Window* window, uint32_t focusMessage, WParam active) {
  std::deque<Message>& queue = manager().queue;
  auto isChange = [&](const Message& m) { return m.window == window && m.message == focusMessage; };
  if (std::none_of(queue.begin(), queue.end(), isChange)) return false;
  auto isActivation = [&](const Message& m) {
    return m.window == window && m.message == msg::kActivate && m.wParam == active;
  };
  // The focus message and its activation leave together. If kActivate 0 and kKillFocus are waiting
  // when the focus returns, both go, and gainFocus posts nothing.
  std::erase_if(queue, [&](const Message& m) { return isChange(m) || isActivation(m); });
  return true;
}

void gainFocus(Window* window) {
  if (manager().focus == window) return;
  manager().focus = window;
  // The window is restored even when the focus messages cancel out below and it hears of no
  // change.
  setMinimised(window, false);
  if (withdrawFocusChange(window, msg::kKillFocus, 0)) return;
  post(window, msg::kActivate, 1);
  post(window, msg::kSetFocus);
}

void loseFocus(Window* window) {
  // Only the window that has the focus can lose it, so hiding or minimising another one posts
  // nothing.
  if (manager().focus != window) return;
  manager().focus = nullptr;
  if (withdrawFocusChange(window, msg::kSetFocus, 1)) return;
  post(window, msg::kActivate, 0);
  post(window, msg::kKillFocus);
}

void translateHostEvent(const host::Event& event) {
  WindowHandle window = manager().hostWindow;
  switch (event.type) {
    case host::Event::Type::KeyDown: post(window, msg::kKeyDown, static_cast<WParam>(event.key)); break;
    case host::Event::Type::KeyUp: post(window, msg::kKeyUp, static_cast<WParam>(event.key)); break;
    case host::Event::Type::StylusDown: post(window, msg::kLeftButtonDown, 1, pointerLParam(event.x, event.y)); break;
    case host::Event::Type::StylusMove: post(window, msg::kMouseMove, 1, pointerLParam(event.x, event.y)); break;
    case host::Event::Type::StylusUp: post(window, msg::kLeftButtonUp, 0, pointerLParam(event.x, event.y)); break;
    case host::Event::Type::FocusGained: gainFocus(window); break;
    case host::Event::Type::FocusLost: loseFocus(window); break;
    case host::Event::Type::Close: post(window, msg::kClose); break;
  }
}

void takeHostEvents() {
  // Until the program has a window to address them to, events are left with the host.
  if (!manager().hostWindow || !host::installed()) return;
  host::Event event;
  while (host::current().pollEvent(event)) translateHostEvent(event);
}

std::string hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", value);
  return text;
}

std::string nameOf(const Window* window) { return toUtf8(window->title.empty() ? window->className : window->title); }

}  // namespace

uint16_t RegisterClassW(const WindowClass* windowClass) {
  if (!windowClass || !windowClass->className || !windowClass->proc) return 0;
  manager().classes.push_back(*windowClass);
  callLog().add("RegisterClassW " + toUtf8(windowClass->className) + " style " + hex(windowClass->style));
  // The count already includes the new class, so the first one gets 0xC001; 0 is kept for a
  // refused registration.
  return static_cast<uint16_t>(0xC000 + manager().classes.size());
}

WindowHandle CreateWindowExW(uint32_t, const wchar_t* className, const wchar_t* title, uint32_t style, int x, int y,
                             int width, int height, WindowHandle, void*, InstanceHandle, void* param) {
  const WindowClass* found = nullptr;
  // The search does not stop at a match, so among classes of the same name the one registered last
  // is used.
  for (const WindowClass& c : manager().classes)
    if (className && std::wstring_view(c.className) == className) found = &c;
  if (!found || manager().refuseCreation) return nullptr;

  Window* window = addWindow(className, title ? title : L"");
  window->proc = found->proc;
  window->style = style;
  window->x = x, window->y = y, window->width = width, window->height = height;
  window->visible = (style & kStyleVisible) != 0;
  // The host window is set before kCreate is sent, so the procedure can already rely on
  // programWindow.
  if (!manager().hostWindow) {
    manager().hostWindow = window;
    takeInstanceLock(window->title);
  }
  callLog().add("CreateWindowExW " + nameOf(window));
  // The procedure is called directly, not through the queue, so it has handled kCreate before the
  // caller receives the handle.
  window->proc(window, msg::kCreate, 0, reinterpret_cast<LParam>(param));
  return window;
}

WindowHandle FindWindowW(const wchar_t* className, const wchar_t* title) {
  for (auto& window : manager().windows)
    if ((!className || window->className == className) && (!title || window->title == title)) return window.get();
  // Other processes are asked only in a search by title alone, because the lock file carries the
  // title and no class. The entry added for a hit lets resolve accept the returned handle in later
  // calls.
  if (title && !className && otherInstanceRuns(title)) {
    Window* foreign = addWindow(L"", title);
    foreign->foreign = true;
    return foreign;
  }
  return nullptr;
}

bool SetForegroundWindow(WindowHandle handle) {
  Window* window = resolve(handle);
  if (!window) return false;
  ++window->foregroundRequests;
  callLog().add("SetForegroundWindow " + nameOf(window));
  // For a foreign window the request is only counted and logged; the focus goes to windows with a
  // procedure in this process.
  if (!window->foreign && window->proc) gainFocus(window);
  return true;
}

bool ShowWindow(WindowHandle handle, int command) {
  Window* window = resolve(handle);
  if (!window) return false;
  bool wasVisible = window->visible;
  callLog().add("ShowWindow " + nameOf(window) + " " + std::to_string(command));
  // A minimised window still counts as visible. Every command other than kShowMinimize, hiding
  // included, clears the minimised state.
  window->visible = command != kShowHide;
  setMinimised(window, command == kShowMinimize);
  if (command == kShowMinimize || command == kShowHide) loseFocus(window);
  return wasVisible;
}

void setWindowVisible(WindowHandle handle, bool visible) {
  if (Window* window = resolve(handle)) window->visible = visible;
}

bool UpdateWindow(WindowHandle handle) { return resolve(handle) != nullptr; }

bool MoveWindow(WindowHandle handle, int x, int y, int width, int height, bool) {
  Window* window = resolve(handle);
  if (!window) return false;
  window->x = x, window->y = y, window->width = width, window->height = height;
  return true;
}

// No window means the whole screen: every window repaints.
bool InvalidateRect(WindowHandle handle, const void*, bool erase) {
  Window* window = resolve(handle);
  // resolve gives null both for no handle and for an unknown one, so the handle itself tells the
  // whole screen from an error.
  if (handle && !window) return false;
  callLog().add(std::string("InvalidateRect ") + (window ? nameOf(window) : "screen") + (erase ? " erase" : ""));
  return true;
}

int GetSystemMetrics(int index) {
  if (index == kMetricScreenWidth) return host::kFrameWidth;
  if (index == kMetricScreenHeight) return host::kFrameHeight;
  return 0;
}

bool PeekMessageW(Message* message, WindowHandle, uint32_t, uint32_t, uint32_t remove) {
  // Host input enters the queue only here, so a program that stops peeking receives none.
  takeHostEvents();
  if (manager().queue.empty()) return false;
  *message = manager().queue.front();
  // Without kPeekRemove the message stays at the front and the last key is left alone.
  if (remove & kPeekRemove) {
    manager().queue.pop_front();
    bool isKey = message->message == msg::kKeyDown || message->message == msg::kKeyUp;
    // Removing any other message resets this to 0, so a key is reported only while it was the last
    // message taken.
    manager().lastKey = isKey ? static_cast<uint32_t>(message->wParam & 0xFF) : 0;
  }
  return true;
}

bool TranslateMessage(const Message* message) { return message != nullptr; }

Result DispatchMessageW(const Message* message) {
  Window* window = resolve(message->window);
  // A message without a known window, such as a quit posted before any window exists, is dropped
  // with result 0.
  if (!window || !window->proc) return 0;
  return window->proc(window, message->message, message->wParam, message->lParam);
}

Result DefWindowProcW(WindowHandle, uint32_t, WParam, LParam) { return 0; }

bool PostMessageW(WindowHandle handle, uint32_t message, WParam wParam, LParam lParam) {
  Window* window = resolve(handle);
  if (!window || window->foreign) return false;
  post(window, message, wParam, lParam);
  return true;
}

void PostQuitMessage(int exitCode) {
  // Quit joins the end of the queue like any other message, so those already waiting come out
  // first; the exit code travels in wParam.
  post(manager().hostWindow, msg::kQuit, static_cast<WParam>(exitCode));
}

const Window* windowState(WindowHandle handle) { return resolve(handle); }

WindowHandle programWindow() { return manager().hostWindow; }

WindowHandle focusWindow() { return manager().focus; }

uint32_t lastQueuedKey() { return manager().lastKey; }

void refuseWindowCreation(bool refuse) { manager().refuseCreation = refuse; }

void resetWindows() {
  // The lock has to go first: replacing the manager would lose the descriptor and leave the lock
  // held. The replacement also ends the life of every window, so earlier handles must not be used
  // again.
  releaseInstanceLock();
  manager() = freshManager();
}

}  // namespace winapi
