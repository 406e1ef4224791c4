// The Windows side of the platform layer, run under Windows or wine.
#include "connectivity.h"
#include "durablefile.h"
#include "elevation.h"
#include "folderlock.h"
#include "nativewindow.h"
#include "networklist.h"
#include "pause.h"
#include "removetree.h"

#include <windows.h>
#include <netlistmgr.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

namespace {

// check() and skip() share these counts. The exit code depends on failed alone, so a skipped test
// does not make the run fail.
int passed = 0;
int failed = 0;
int skipped = 0;

// Records a result and returns in either case. A caller goes on after a failure and has to guard
// what depends on the failed condition itself.
void check(bool ok, const char *name)
{
    // The conditional expression yields one of the two counters itself, not a copy, so the
    // increment reaches it.
    ++(ok ? passed : failed);
    std::printf("%s: %s\n", ok ? "PASS" : "FAIL", name);
}

void skip(const char *name, const char *why)
{
    ++skipped;
    std::printf("SKIP: %s (%s)\n", name, why);
}

void themeChangeMessagesAreRecognised()
{
    struct Row {
        const char *name;
        UINT message;
        WPARAM wParam;
        // Sent as the message's lParam, which for WM_SETTINGCHANGE may point to the name of the
        // changed area; nullptr stands for a message without one.
        const wchar_t *area;
        bool expected;
    };
    // The refused rows each break one condition: wParam must be 0, the whole name must match apart
    // from case (a trailing s is enough to fail), a null name must not be read, and the name
    // counts for nothing in another message.
    const Row rows[] = {
        {"themeChanged", WM_THEMECHANGED, 0, nullptr, true},
        {"colorizationColorChanged", WM_DWMCOLORIZATIONCOLORCHANGED, 0, nullptr, true},
        {"immersiveColorSet", WM_SETTINGCHANGE, 0, L"ImmersiveColorSet", true},
        {"immersiveColorSetLowerCase", WM_SETTINGCHANGE, 0, L"immersivecolorset", true},
        {"immersiveColorSetUpperCase", WM_SETTINGCHANGE, 0, L"IMMERSIVECOLORSET", true},
        {"settingChangeWithNonZeroWParam", WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, L"ImmersiveColorSet", false},
        {"settingChangeOfAnotherArea", WM_SETTINGCHANGE, 0, L"intl", false},
        {"settingChangeWithLongerName", WM_SETTINGCHANGE, 0, L"ImmersiveColorSets", false},
        {"settingChangeWithNullLParam", WM_SETTINGCHANGE, 0, nullptr, false},
        {"unrelatedMessageWithTheName", WM_PAINT, 0, L"ImmersiveColorSet", false},
    };
    for (const Row &row : rows) {
        MSG message {};
        message.message = row.message;
        message.wParam = row.wParam;
        message.lParam = reinterpret_cast<LPARAM>(row.area);
        const std::string name = std::string("themeChangeMessage/") + row.name;
        check(Platform::isThemeChangeMessage(&message) == row.expected, name.c_str());
    }
    check(!Platform::isThemeChangeMessage(nullptr), "themeChangeMessage/nullMessage");
}

// Sends HKEY_CURRENT_USER to a scratch key, so that a run on a real Windows
// leaves the user's own personalisation alone.
class ScratchCurrentUser
{
public:
    // Creates the scratch key under the real HKEY_CURRENT_USER and then redirects that root to it
    // for this process, so the code under test reads the scratch key without knowing. If either
    // step fails, ready() is false and the test must not write.
    ScratchCurrentUser()
    {
        if (RegCreateKeyExW(HKEY_CURRENT_USER, scratchPath, 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                            nullptr, &scratch, nullptr) != ERROR_SUCCESS)
            return;
        overridden = RegOverridePredefKey(HKEY_CURRENT_USER, scratch) == ERROR_SUCCESS;
    }

    ~ScratchCurrentUser()
    {
        // The redirection has to end first. scratchPath is relative to the real HKEY_CURRENT_USER,
        // and while the root is redirected the deletion below would look for it inside the scratch
        // key.
        if (overridden)
            RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        if (scratch) {
            RegCloseKey(scratch);
            RegDeleteTreeW(HKEY_CURRENT_USER, scratchPath);
        }
    }

    bool ready() const { return overridden; }

    // Sets AppsUseLightTheme, or removes it when type is REG_NONE.
    bool setLightTheme(DWORD type, const void *data, DWORD size)
    {
        HKEY personalize = nullptr;
        // Opens the key if an earlier row has made it, so the rows of one test share a single
        // value and each call overwrites or removes what the last one left.
        if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                            0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &personalize, nullptr)
            != ERROR_SUCCESS)
            return false;
        const LONG status = type == REG_NONE
                                ? RegDeleteValueW(personalize, L"AppsUseLightTheme")
                                : RegSetValueExW(personalize, L"AppsUseLightTheme", 0, type,
                                                 static_cast<const BYTE *>(data), size);
        RegCloseKey(personalize);
        // Removing a value that is not there counts as success, since the aim is its absence.
        return status == ERROR_SUCCESS || (type == REG_NONE && status == ERROR_FILE_NOT_FOUND);
    }

private:
    static constexpr const wchar_t *scratchPath = L"Software\\VelmorPlatformTest";
    HKEY scratch = nullptr;
    bool overridden = false;
};

void darkThemeFollowsAppsUseLightTheme()
{
    ScratchCurrentUser user;
    if (!user.ready()) {
        skip("darkTheme", "HKEY_CURRENT_USER cannot be redirected here");
        return;
    }
    const DWORD dark = 0;
    const DWORD light = 1;
    struct Row {
        const char *name;
        DWORD type;
        const void *data;
        DWORD size;
        bool expected;
    };
    // The order matters for the last row: it has to remove the string that the row before it
    // stored. The string's size is in bytes and includes the terminator, so "0" takes two wchar_t.
    const Row rows[] = {
        {"valueZeroIsDark", REG_DWORD, &dark, sizeof(dark), true},
        {"valueOneIsLight", REG_DWORD, &light, sizeof(light), false},
        {"stringValueIsLight", REG_SZ, L"0", 2 * sizeof(wchar_t), false},
        {"missingValueIsLight", REG_NONE, nullptr, 0, false},
    };
    for (const Row &row : rows) {
        const std::string name = std::string("darkTheme/") + row.name;
        // If the value cannot be set, the row fails without asking for the theme, which would then
        // reflect the previous row.
        check(user.setLightTheme(row.type, row.data, row.size)
                  && Platform::windowsAppsUseDarkTheme() == row.expected,
              name.c_str());
    }
}

// A hidden top-level window of a class of its own, gone again at the end of a test.
class TestWindow
{
public:
    // Registers the class and makes the window without WS_VISIBLE. A failure leaves handle null,
    // so a test has to ask created() before it uses the window.
    TestWindow(const wchar_t *className, WNDPROC procedure)
        : className(className)
    {
        WNDCLASSW windowClass {};
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = instance;
        windowClass.lpszClassName = className;
        RegisterClassW(&windowClass);
        // Messages reach the procedure while this call is still running and handle is not yet set,
        // so a procedure has to work with the window it is passed.
        handle = CreateWindowExW(WS_EX_TOOLWINDOW, className, L"test", WS_POPUP, 0, 0, 200, 100, nullptr,
                                 nullptr, instance, nullptr);
    }

    ~TestWindow()
    {
        // The window goes before its class, because a class that still has a window cannot be
        // unregistered.
        if (handle)
            DestroyWindow(handle);
        UnregisterClassW(className, instance);
    }

    // A copy would destroy the same window and unregister the same class a second time.
    TestWindow(const TestWindow &) = delete;
    TestWindow &operator=(const TestWindow &) = delete;

    // Skips the test where no window can be made.
    bool created(const char *test) const
    {
        if (!handle)
            skip(test, "no window can be created (no display)");
        return handle != nullptr;
    }

    std::uintptr_t id() const { return reinterpret_cast<std::uintptr_t>(handle); }

    // The frame styles as the main window adds them, and Windows computing
    // the frame anew, as it does after a style change.
    void addFrameStylesAndRecalculate() const
    {
        Platform::addNativeFrameStyles(id());
        // SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE although the size stays the same. The
        // other flags keep position, size, stacking order and activation as they are.
        SetWindowPos(handle, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    HWND handle = nullptr;

private:
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const wchar_t *className;
};

// WS_CAPTION is itself two bits, so the tests compare the masked style with the whole value. A
// check for non-zero would accept a window that has just one of them.
const LONG frameStyles = WS_CAPTION | WS_THICKFRAME;

void frameStylesReachARealWindow()
{
    const TestWindow window(L"VelmorPlatformTestWindow", DefWindowProcW);
    if (!window.created("frameStyles"))
        return;
    const LONG before = GetWindowLongW(window.handle, GWL_STYLE);
    Platform::addNativeFrameStyles(window.id());
    const LONG after = GetWindowLongW(window.handle, GWL_STYLE);
    check((before & frameStyles) == 0, "frameStyles/absentBefore");
    check((after & frameStyles) == frameStyles, "frameStyles/captionAndThickFrameAdded");
    // The new styles must be added to the old ones, not put in their place: the window is still a
    // popup and has not become visible.
    check((after & WS_POPUP) == WS_POPUP && (after & WS_VISIBLE) == 0, "frameStyles/otherStylesKept");
}

struct EdgePoint {
    const char *name;
    POINT point;
    // What DefWindowProcW answers at this point when the window has a drawn sizing frame.
    LRESULT drawnFrameHit;
};

// The outermost pixels of the window in screen coordinates, where a drawn
// thick frame offers resizing.
std::vector<EdgePoint> edgePoints(HWND window)
{
    RECT r;
    GetWindowRect(window, &r);
    // The right and bottom of a window rectangle lie one past the last pixel. For a window of 200
    // by 100 at (0, 0) the points use 199 and 99, with the middles at 100 and 50.
    const LONG right = r.right - 1;
    const LONG bottom = r.bottom - 1;
    const LONG midX = (r.left + r.right) / 2;
    const LONG midY = (r.top + r.bottom) / 2;
    return {{"left", {r.left, midY}, HTLEFT},
            {"right", {right, midY}, HTRIGHT},
            {"top", {midX, r.top}, HTTOP},
            {"bottom", {midX, bottom}, HTBOTTOM},
            {"topLeft", {r.left, r.top}, HTTOPLEFT},
            {"topRight", {right, r.top}, HTTOPRIGHT},
            {"bottomLeft", {r.left, bottom}, HTBOTTOMLEFT},
            {"bottomRight", {right, bottom}, HTBOTTOMRIGHT}};
}

LPARAM screenPoint(POINT point)
{
    // Packs x into the low 16 bits and y into the high 16 bits, as WM_NCHITTEST expects: (199, 50)
    // becomes 0x003200C7.
    return MAKELPARAM(point.x, point.y);
}

// What the main window does: the frameless answers first, Windows' own after.
LRESULT CALLBACK framelessWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The platform function takes a MSG, while a window procedure gets its parts, so they are put
    // together here. The fields not set stay zero.
    MSG native {};
    native.hwnd = window;
    native.message = message;
    native.wParam = wParam;
    native.lParam = lParam;
    std::intptr_t result = 0;
    // result is read only when the message was answered; otherwise Windows' default handling
    // decides.
    if (Platform::answerFramelessMessage(&native, &result))
        return result;
    return DefWindowProcW(window, message, wParam, lParam);
}

void expectNoNativeFrame(HWND window, const std::string &stage)
{
    RECT windowRect;
    GetWindowRect(window, &windowRect);
    RECT client;
    GetClientRect(window, &client);
    POINT origin {0, 0};
    ClientToScreen(window, &origin);
    // Client coordinates begin at (0, 0), so right and bottom are the client width and height.
    // With the size equal to the window's and the origin on its corner, no strip is left for a
    // frame.
    check(client.right == windowRect.right - windowRect.left && client.bottom == windowRect.bottom - windowRect.top
              && origin.x == windowRect.left && origin.y == windowRect.top,
          (stage + "/clientCoversWindow").c_str());
    // The styles must still be set, which shows that the frame is absent because of the answered
    // messages and not because the styles were lost.
    check((GetWindowLongW(window, GWL_STYLE) & frameStyles) == frameStyles, (stage + "/frameStylesKept").c_str());
    for (const EdgePoint &edge : edgePoints(window)) {
        // Goes through the window's own procedure, so this covers the path of a real mouse
        // position and not just the platform function.
        const LRESULT hit = SendMessageW(window, WM_NCHITTEST, 0, screenPoint(edge.point));
        check(hit == HTCLIENT, (stage + "/clientAt/" + edge.name).c_str());
    }
}

void framelessWindowKeepsNoNativeFrame()
{
    const TestWindow window(L"VelmorFramelessTestWindow", framelessWindowProcedure);
    if (!window.created("framelessWindow"))
        return;
    window.addFrameStylesAndRecalculate();
    expectNoNativeFrame(window.handle, "framelessWindow/afterFrameChange");

    // Restoring from the minimised state makes Windows work out the client area again, so the
    // frame could come back here; hence the same checks a second time.
    ShowWindow(window.handle, SW_MINIMIZE);
    check(IsIconic(window.handle), "framelessWindow/minimised");
    ShowWindow(window.handle, SW_RESTORE);
    check(!IsIconic(window.handle), "framelessWindow/restored");
    expectNoNativeFrame(window.handle, "framelessWindow/afterRestore");
}

// Over a window whose frame Windows has drawn, the answers at its edges are
// sizing codes of Windows' own; the frameless answer turns them into client.
void framelessHitTestOffersNoSizing()
{
    const TestWindow window(L"VelmorDrawnFrameTestWindow", DefWindowProcW);
    if (!window.created("framelessHitTest"))
        return;
    window.addFrameStylesAndRecalculate();
    MSG message {};
    message.hwnd = window.handle;
    message.message = WM_NCHITTEST;
    for (const EdgePoint &edge : edgePoints(window.handle)) {
        message.lParam = screenPoint(edge.point);
        std::intptr_t hit = -1;
        const std::string name = std::string("framelessHitTest/") + edge.name;
        // The counter-check: without the frameless answer this very point offers sizing. If it did
        // not, the check that follows would prove little.
        check(SendMessageW(window.handle, WM_NCHITTEST, 0, message.lParam) == edge.drawnFrameHit,
              (name + "/drawnFrameSizes").c_str());
        check(Platform::answerFramelessMessage(&message, &hit) && hit == HTCLIENT, (name + "/answersClient").c_str());
    }
    RECT r;
    GetWindowRect(window.handle, &r);
    message.lParam = screenPoint({r.right + 10, r.bottom + 10});
    // HTNOWHERE is 0, so the start value has to be something else, or a function that never wrote
    // hit would pass.
    std::intptr_t hit = -1;
    check(Platform::answerFramelessMessage(&message, &hit) && hit == HTNOWHERE, "framelessHitTest/outsideIsNowhere");
}

// WM_NCCALCSIZE leaves the rectangle it brings as it is, so that the client
// area is the whole window; messages about anything else are not answered.
void framelessMessagesAnswered()
{
    const RECT proposed {10, 20, 210, 120};
    // WM_NCCALCSIZE comes in two forms: with wParam FALSE lParam points to a plain RECT, with TRUE
    // to NCCALCSIZE_PARAMS, whose first rectangle is the proposed window. Both start equal to
    // proposed and are compared with it after the loop.
    RECT rect = proposed;
    NCCALCSIZE_PARAMS params {};
    params.rgrc[0] = proposed;
    struct Row {
        const char *name;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool answered;
    };
    const Row rows[] = {
        {"calcSizeOfWindowRect", WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&rect), true},
        {"calcSizeWithValidRects", WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params), true},
        {"themeChanged", WM_THEMECHANGED, 0, 0, false},
        {"paint", WM_PAINT, 0, 0, false},
    };
    for (const Row &row : rows) {
        MSG message {};
        message.message = row.message;
        message.wParam = row.wParam;
        message.lParam = row.lParam;
        // Shows who wrote the result: an answered message must set it to 0, one left to Windows
        // must leave the -1 untouched.
        std::intptr_t result = -1;
        const std::string name = std::string("framelessMessage/") + row.name;
        check(Platform::answerFramelessMessage(&message, &result) == row.answered
                  && result == (row.answered ? 0 : -1),
              name.c_str());
    }
    check(EqualRect(&rect, &proposed) && EqualRect(&params.rgrc[0], &proposed),
          "framelessMessage/calcSizeKeepsTheRectangle");
    std::intptr_t result = -1;
    check(!Platform::answerFramelessMessage(nullptr, &result) && result == -1, "framelessMessage/nullMessage");
}

// CoInitialize answers S_OK only on a thread where no COM session is open.
bool comSessionsBalanced()
{
    const HRESULT result = CoInitialize(nullptr);
    // S_FALSE, the answer when a session is already open, is a success too and adds to the count.
    // It has to be paired with CoUninitialize, so that the probe leaves the count as it found it.
    if (SUCCEEDED(result))
        CoUninitialize();
    return result == S_OK;
}

void networkListAnswersSanely()
{
    // The NLM_CONNECTIVITY bits that exist.
    const unsigned knownBits = 0x773;
    // Internet access over either IP version is enough.
    const unsigned internetBits = NLM_CONNECTIVITY_IPV4_INTERNET | NLM_CONNECTIVITY_IPV6_INTERNET;

    // The order of calls is part of the contract: initialize() opens the COM session, create()
    // makes the manager in it, the queries follow, and release() must come before uninitialize()
    // because the manager may not outlive the session.
    auto list = Platform::makeNetworkList();
    check(list->initialize(), "networkList/initialize");
    check(list->create(), "networkList/create");
    bool connected = false;
    check(list->isConnectedToInternet(connected), "networkList/isConnectedToInternet");
    // Starts with every bit set, so a query that succeeds without writing its answer is caught by
    // the check for unknown bits.
    unsigned bits = ~0u;
    check(list->connectivity(bits), "networkList/connectivity");
    check((bits & ~knownBits) == 0, "networkList/connectivityBitsKnown");
    // Holds in one direction only: connected requires an internet bit, while not connected passes
    // with whatever bits are set.
    check(!connected || (bits & internetBits) != 0, "networkList/connectedMeansInternetBit");
    std::printf("network: connected %d, connectivity 0x%x\n", connected, bits);
    list->release();
    list->uninitialize();
    check(comSessionsBalanced(), "networkList/sessionClosed");

    // A second initialize on the same thread answers S_FALSE and needs its own uninitialize.
    check(list->initialize() && list->initialize(), "networkList/nestedInitialize");
    // One call for each initialize(). With one missing, the session would stay open and the probe
    // below would get S_FALSE instead of S_OK.
    list->uninitialize();
    list->uninitialize();
    check(comSessionsBalanced(), "networkList/nestedSessionClosed");
}

// The whole internet check over the real manager: a known answer, never the
// error, and the COM session closed again afterwards.
void connectivityCheckRunsOverCom()
{
    const ConnectivityCode code = Platform::checkConnectivity();
    std::printf("connectivity check: %d\n", int(code));
    // Which of the three comes back depends on the network of the machine, so the test accepts
    // them alike.
    check(code == ConnInternet || code == ConnNone || code == ConnLocalOnly, "connectivity/answered");
    check(comSessionsBalanced(), "connectivity/sessionClosed");
}

// Only the difference between two results has a meaning, as the counter's starting point is
// arbitrary.
double secondsNow()
{
    LARGE_INTEGER frequency;
    LARGE_INTEGER counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return double(counter.QuadPart) / double(frequency.QuadPart);
}

void pauseSleepsUnlessHooked()
{
    int hooked = 0;
    // The hook holds a reference to the local variable, so it has to be taken out again before
    // this function returns; setting the empty hook below does that.
    Platform::setPauseHook([&hooked](int milliseconds) { hooked = milliseconds; });
    double start = secondsNow();
    Platform::pause(1000);
    // The hook must get the full 1000 ms while hardly any time passes. Half a second is far below
    // the requested pause, yet leaves room for a slow machine.
    check(hooked == 1000 && secondsNow() - start < 0.5, "pause/hookTakesThePause");

    Platform::setPauseHook({});
    start = secondsNow();
    Platform::pause(100);
    // Sleep may wake up to a timer tick early.
    check(secondsNow() - start >= 0.08, "pause/sleepsWithoutHook");
}

bool writeText(const std::wstring &path, const char *text)
{
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const DWORD size = DWORD(std::strlen(text));
    const bool whole = WriteFile(file, text, size, &written, nullptr) && written == size;
    // CloseHandle stands first so that the file is closed even after a short write; the other way
    // round a failed write would leave it open.
    return CloseHandle(file) && whole;
}

std::string readText(const std::wstring &path)
{
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    // Whatever keeps the file from opening gives this text, which lets a test compare content and
    // absence in the same way.
    if (file == INVALID_HANDLE_VALUE)
        return "<missing>";
    // Holds up to 63 bytes of text; more would be cut off, so the tests write short texts.
    char buffer[64] {};
    DWORD read = 0;
    ReadFile(file, buffer, sizeof(buffer) - 1, &read, nullptr);
    CloseHandle(file);
    return std::string(buffer, read);
}

// The platform functions take paths in UTF-8, while the tests build them as wide strings. The
// first call measures and the second fills. The length is passed explicitly, so no terminator is
// counted: the four Persian letters used here give 8 bytes.
std::string utf8(const std::wstring &text)
{
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(size_t(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), &bytes[0], length, nullptr, nullptr);
    return bytes;
}

std::wstring temporaryPath(const wchar_t *name)
{
    wchar_t base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    // The temporary path ends with a backslash, so the name can follow directly.
    return std::wstring(base) + name;
}

bool isGone(const std::wstring &path)
{
    // A path whose attributes cannot be read for another reason counts as gone too.
    return GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES;
}

// The merged text replaces the game's file in one step, and what a backup or a
// restore depends on is flushed; a folder of Persian name included.
void durableFileCallsWork()
{
    const std::wstring folder = temporaryPath(L"durable-\u0628\u0627\u0632\u06CC");
    // The result is not looked at, because the folder may be left from an earlier run; the writes
    // below show whether it can be used.
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring game = folder + L"\\tt01.pc";
    const std::wstring merged = folder + L"\\tt01.pc.AbCdEf";
    const std::wstring missing = folder + L"\\missing";

    const bool written = writeText(game, "old text") && writeText(merged, "new text");
    check(written && Platform::replaceFile(utf8(merged), utf8(game)), "durable/replaceExistingFile");
    // The source must be gone as well: the file is moved over the target, not copied.
    check(readText(game) == "new text" && readText(merged) == "<missing>", "durable/replacedBytesAndSourceGone");
    // The first replacement used up the merged file, so it is written again, this time for a name
    // that does not exist yet.
    check(writeText(merged, "newer") && Platform::replaceFile(utf8(merged), utf8(missing))
              && readText(missing) == "newer",
          "durable/replaceIntoFreeName");
    // The replacement before this one has taken the source away. The call must fail, and the
    // target must keep its bytes.
    check(!Platform::replaceFile(utf8(merged), utf8(game)) && readText(game) == "new text",
          "durable/missingSourceLeavesTarget");

    check(Platform::syncFile(utf8(game)), "durable/syncFile");
    check(!Platform::syncFile(utf8(folder + L"\\nothing")), "durable/syncMissingFileFails");
    check(Platform::syncFolder(utf8(folder)), "durable/syncFolder");
    check(!Platform::syncFolder(utf8(game)), "durable/syncFolderOfAFileFails");

    // RemoveDirectoryW takes an empty folder only, so the files go first.
    DeleteFileW(game.c_str());
    DeleteFileW(missing.c_str());
    RemoveDirectoryW(folder.c_str());
}

// Nested folders, one of Persian name, with a read-only file deep inside:
// what a backup folder holds on Windows.
bool makeBackupLikeFolder(const std::wstring &folder)
{
    const std::wstring nested = folder + L"\\\u0628\u0627\u0632\u06CC";
    const std::wstring deeper = nested + L"\\deeper";
    const std::wstring readOnly = deeper + L"\\BACKUP-0.kx";
    // Parents are made before their children, and the chain stops at the first failure.
    // CreateDirectoryW also fails for a folder that exists, so the result is false if an earlier
    // run left these behind. Windows refuses to delete a file with the read-only attribute, so
    // removeTree() has to clear it first.
    return CreateDirectoryW(nested.c_str(), nullptr) && CreateDirectoryW(deeper.c_str(), nullptr)
        && writeText(folder + L"\\dont_touch_anything.txt", "notice") && writeText(readOnly, "backup")
        && SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_READONLY);
}

void removeTreeTakesAFolderWhole()
{
    const std::wstring folder = temporaryPath(L"removetree");
    const bool made = CreateDirectoryW(folder.c_str(), nullptr) && makeBackupLikeFolder(folder);
    check(made && Platform::removeTree(utf8(folder)), "removeTree/nestedWithReadOnlyFile");
    check(isGone(folder), "removeTree/nothingLeft");
}

// linked (an ASCII path) holds tree, whose entry elsewhere is a link to the
// folder outside, which holds kept.dat. Under wine such a link made from the
// Linux side is a directory reparse point that wine cannot delete, so the tree
// stays; outside must not be empty, or wine's RemoveDirectoryW takes it instead.
void removeTreeLeavesWhatALinkLeadsTo(const char *linked)
{
    if (!linked) {
        skip("removeTree/linkInside", "no folder with a link given; tools/check-windows makes one");
        return;
    }
    // Widens byte by byte, which is right for ASCII alone.
    const std::wstring root(linked, linked + std::strlen(linked));
    const std::wstring tree = root + L"\\tree";
    // Tells about the link itself, not the folder it leads to.
    const DWORD link = GetFileAttributesW((tree + L"\\elsewhere").c_str());
    const DWORD folderLink = FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY;
    // INVALID_FILE_ATTRIBUTES has all bits set and would pass the mask test, so a missing link has
    // to be ruled out first.
    check(link != INVALID_FILE_ATTRIBUTES && (link & folderLink) == folderLink,
          "removeTree/linkIsAFolderReparsePoint");
    check(makeBackupLikeFolder(tree), "removeTree/linkedFolderMade");

    const bool removed = Platform::removeTree(utf8(tree));
    std::printf("removeTree over a link: %s, tree %s\n", removed ? "removed" : "not removed",
                isGone(tree) ? "gone" : "left");
    check(readText(root + L"\\outside\\kept.dat") == "kept", "removeTree/linkTargetKept");
    // Either outcome is accepted, but the return value must match what is found on the disk.
    check(removed == isGone(tree), "removeTree/resultTellsWhetherGone");
    check(isGone(tree + L"\\dont_touch_anything.txt") && isGone(tree + L"\\\u0628\u0627\u0632\u06CC"),
          "removeTree/entriesBesideTheLinkGone");
}

// A copy of this program started in this mode claims its current directory,
// as a second copy of the installer does, and answers by its exit code.
const char *const claimFolderMode = "--claim-folder";
// Both differ from the 0 and 1 with which a normal run ends and from the DWORD(-1) that stands for
// no answer.
constexpr DWORD folderTaken = 10;
constexpr DWORD folderRefused = 11;

DWORD claimCurrentFolder()
{
    Platform::FolderLock lock;
    return lock.tryAcquire() ? folderTaken : folderRefused;
}

// Starts that copy in folder and waits for its answer.
DWORD claimInAnotherProcess(const std::wstring &folder)
{
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::string mode = claimFolderMode;
    // The quotes keep a path with spaces together as the first argument, so the mode arrives as
    // argv[1].
    std::wstring command = L"\"" + std::wstring(self) + L"\" " + std::wstring(mode.begin(), mode.end());
    STARTUPINFOW startup {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process {};
    // CreateProcessW may write into the command line, so it gets the string's own buffer and not a
    // constant. The current directory passed here is the folder that the copy will claim.
    if (!CreateProcessW(self, &command[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &process))
        return DWORD(-1);
    DWORD code = DWORD(-1);
    // If the copy has not ended after 60 seconds, code keeps DWORD(-1), which matches neither
    // answer and fails the check.
    if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

std::wstring upperCase(std::wstring text)
{
    for (wchar_t &unit : text)
        unit = wchar_t(std::towupper(wint_t(unit)));
    return text;
}

// While this process holds a folder, a second one is refused there, under any
// spelling of its path, and takes another folder; once released, it takes it.
void folderLockHoldsAcrossProcesses()
{
    const std::wstring folder = temporaryPath(L"folderlock-\u0628\u0627\u0632\u06CC");
    const std::wstring other = temporaryPath(L"folderlock-other");
    wchar_t previous[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, previous);
    CreateDirectoryW(folder.c_str(), nullptr);
    CreateDirectoryW(other.c_str(), nullptr);
    const bool entered = SetCurrentDirectoryW(folder.c_str());
    {
        // The lock covers the process's current directory, so the folder is entered first. The end
        // of this block releases it, which the check after it relies on.
        Platform::FolderLock held;
        check(entered && held.tryAcquire(), "folderLock/taken");
        check(claimInAnotherProcess(folder) == folderRefused, "folderLock/refusedWhileHeld");
        check(claimInAnotherProcess(upperCase(folder)) == folderRefused, "folderLock/otherCaseRefused");
        check(claimInAnotherProcess(other) == folderTaken, "folderLock/otherFolderTaken");
    }
    check(claimInAnotherProcess(folder) == folderTaken, "folderLock/takenAfterRelease");
    // A folder that is a process's current directory cannot be removed, so this process leaves it
    // first.
    SetCurrentDirectoryW(previous);
    RemoveDirectoryW(folder.c_str());
    RemoveDirectoryW(other.c_str());
}

void elevationQueryRuns()
{
    // The value depends on how the program was started, so it is printed and not judged; the check
    // asks that two calls agree.
    const bool elevated = Platform::isElevated();
    std::printf("elevated: %d\n", elevated);
    check(Platform::isElevated() == elevated, "elevation/stableAnswer");
}

// The executable's own resources (velmor.rc is linked into this program).
void resourcesAreThere()
{
    struct Group {
        const wchar_t *id;
        const char *name;
    };
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    // FindResourceW shows that the icon group is there, LoadIconW that an image can be loaded from
    // it.
    for (const Group &group : {Group {L"IDI_ICON1", "resources/iconGroupIDI_ICON1"},
                               Group {L"MAINICON", "resources/iconGroupMAINICON"}})
        check(FindResourceW(instance, group.id, RT_GROUP_ICON) && LoadIconW(instance, group.id), group.name);

    // Windows looks for an executable's manifest under id 1.
    const HRSRC manifestInfo = FindResourceW(nullptr, MAKEINTRESOURCEW(1), RT_MANIFEST);
    const HGLOBAL manifestData = manifestInfo ? LoadResource(nullptr, manifestInfo) : nullptr;
    // A resource has no terminator, so its length comes from SizeofResource. A missing manifest
    // becomes an empty string and fails both searches below.
    const std::string manifest = manifestData ? std::string(static_cast<const char *>(LockResource(manifestData)),
                                                            SizeofResource(nullptr, manifestInfo))
                                              : std::string();
    check(manifest.find("level=\"asInvoker\"") != std::string::npos, "resources/manifestAsInvoker");
    check(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"") != std::string::npos,
          "resources/manifestCommonControls6");

    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    DWORD handle = 0;
    std::string block(GetFileVersionInfoSizeW(path, &handle), '\0');
    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT fixedSize = 0;
    // VerQueryValueW sets fixed to a place inside block, so block must stay alive and unchanged
    // while the values are read. Without version data the size is 0, and readable stops the checks
    // below from using the null pointer.
    const bool readable = !block.empty() && GetFileVersionInfoW(path, 0, DWORD(block.size()), &block[0])
                          && VerQueryValueW(&block[0], L"\\", reinterpret_cast<void **>(&fixed), &fixedSize);
    // MAKELONG takes the low word first, so MAKELONG(4, 1) is 1.4, and in the product version
    // MAKELONG(0, 5) is 5.0.
    check(readable && fixed->dwFileVersionMS == MAKELONG(4, 1) && fixed->dwFileVersionLS == 0,
          "resources/fileVersion1.4.0.0");
    check(readable && fixed->dwProductVersionMS == MAKELONG(1, 1) && fixed->dwProductVersionLS == MAKELONG(0, 5),
          "resources/productVersion1.1.5.0");
    struct Text {
        const wchar_t *key;
        const wchar_t *expected;
        const char *name;
    };
    const Text texts[] = {
        {L"ProductName", L"Duskmire localization installer", "resources/productName"},
        {L"FileDescription", L"Duskmire localization installer", "resources/fileDescription"},
        {L"CompanyName", L"Velmor team", "resources/companyName"},
    };
    for (const Text &text : texts) {
        const std::wstring query = std::wstring(L"\\StringFileInfo\\040904b0\\") + text.key;
        wchar_t *value = nullptr;
        UINT length = 0;
        // The path must match the block in the resource exactly; if the string is not found, the
        // comparison is not reached and value is not used.
        check(readable && VerQueryValueW(&block[0], query.c_str(), reinterpret_cast<void **>(&value), &length)
                  && std::wcscmp(value, text.expected) == 0,
              text.name);
    }
}

} // namespace

// argv[1]: the folder with a link that tools/check-windows prepares, or the
// mode of a copy that claims its current directory.
int main(int argc, char **argv)
{
    // Has to come before the tests: a copy that ran them would start further copies of itself in
    // the folder test.
    if (argc > 1 && std::strcmp(argv[1], claimFolderMode) == 0)
        return int(claimCurrentFolder());
    // A crash under wine must not swallow the lines printed so far.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    themeChangeMessagesAreRecognised();
    darkThemeFollowsAppsUseLightTheme();
    frameStylesReachARealWindow();
    framelessWindowKeepsNoNativeFrame();
    framelessHitTestOffersNoSizing();
    framelessMessagesAnswered();
    networkListAnswersSanely();
    connectivityCheckRunsOverCom();
    pauseSleepsUnlessHooked();
    elevationQueryRuns();
    folderLockHoldsAcrossProcesses();
    durableFileCallsWork();
    removeTreeTakesAFolderWhole();
    removeTreeLeavesWhatALinkLeadsTo(argc > 1 ? argv[1] : nullptr);
    resourcesAreThere();
    std::printf("%d passed, %d failed, %d skipped\n", passed, failed, skipped);
    return failed == 0 ? 0 : 1;
}
