// The Tunedock host contract: everything a host needs to load libtunedock.so
// with dlopen and drive its players. A host compiles against this one header;
// every inline function here is part of the contract and must stay in step on
// both sides of the boundary.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <vector>

#define TUNEDOCK_API __attribute__((visibility("default")))

// ---------------------------------------------------------------------------
// Plain types shared with the host
// ---------------------------------------------------------------------------

// A colour reference laid out 0x00BBGGRR: red in the lowest byte.
using COLORREF = std::uint32_t;

constexpr COLORREF RGB(int red, int green, int blue) {
    return static_cast<COLORREF>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF color) { return static_cast<int>(color & 0xFF); }
constexpr int GetGValue(COLORREF color) { return static_cast<int>((color >> 8) & 0xFF); }
constexpr int GetBValue(COLORREF color) { return static_cast<int>((color >> 16) & 0xFF); }

struct RECT {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};

struct SIZE {
    std::int32_t cx;
    std::int32_t cy;
};

// The parent window handed to Properties: a QWidget* on this platform, or null.
using HWND = void*;

using StringArray = std::vector<std::u16string>;
using StringMap = std::map<std::u16string, std::u16string>;

// A logical font description, as the preview and the icon list create fonts.
struct LOGFONTW {
    std::int32_t lfHeight;
    std::int32_t lfWidth;
    std::int32_t lfEscapement;
    std::int32_t lfOrientation;
    std::int32_t lfWeight;
    std::uint8_t lfItalic;
    std::uint8_t lfUnderline;
    std::uint8_t lfStrikeOut;
    std::uint8_t lfCharSet;
    std::uint8_t lfOutPrecision;
    std::uint8_t lfClipPrecision;
    std::uint8_t lfQuality;
    std::uint8_t lfPitchAndFamily;
    char16_t lfFaceName[32];
};

// ---------------------------------------------------------------------------
// Device context: what Draw needs of the host's drawing surface
// ---------------------------------------------------------------------------

// A font, pen or brush made by a device context. 0 is "no object".
using HGDIOBJ = std::uintptr_t;

constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

constexpr int PS_SOLID = 0;

constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr std::uint8_t DEFAULT_CHARSET = 1;
constexpr std::uint8_t SYMBOL_CHARSET = 2;
constexpr std::uint8_t CLEARTYPE_QUALITY = 5;

constexpr unsigned BDR_RAISEDOUTER = 0x1;
constexpr unsigned BDR_SUNKENOUTER = 0x2;
constexpr unsigned BDR_RAISEDINNER = 0x4;
constexpr unsigned BDR_SUNKENINNER = 0x8;
constexpr unsigned EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
constexpr unsigned BF_TOP = 0x2;

constexpr unsigned DT_LEFT = 0x0;
constexpr unsigned DT_CENTER = 0x1;
constexpr unsigned DT_RIGHT = 0x2;
constexpr unsigned DT_VCENTER = 0x4;
constexpr unsigned DT_SINGLELINE = 0x20;
constexpr unsigned DT_END_ELLIPSIS = 0x8000;

// The host's drawing surface. Objects are created by the context, selected
// into it (SelectObject answers the previously selected object of the same
// kind) and deleted by whoever created them.
class TUNEDOCK_API CDeviceContext {
public:
    virtual ~CDeviceContext() = default;

    virtual int GetDeviceCaps(int index) = 0;

    virtual HGDIOBJ CreateFontIndirect(const LOGFONTW& font) = 0;
    virtual HGDIOBJ CreatePen(int style, int width, COLORREF color) = 0;
    virtual HGDIOBJ CreateSolidBrush(COLORREF color) = 0;
    virtual HGDIOBJ SelectObject(HGDIOBJ object) = 0;
    virtual bool DeleteObject(HGDIOBJ object) = 0;

    virtual int SetBkMode(int mode) = 0;                // answers the previous mode
    virtual COLORREF SetTextColor(COLORREF color) = 0;  // answers the previous colour

    virtual void FillSolidRect(const RECT& rect, COLORREF color) = 0;
    virtual bool DrawEdge(const RECT& rect, unsigned edge, unsigned flags) = 0;
    // Outline with the current pen, fill with the current brush; the last two
    // numbers are the width and height of the corner ellipse.
    virtual bool RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) = 0;
    virtual bool Ellipse(int left, int top, int right, int bottom) = 0;

    // Width and height of the text in the selected font.
    virtual SIZE GetTextExtent(const char16_t* text, int length) = 0;
    virtual int DrawText(const char16_t* text, int length, RECT* rect, unsigned format) = 0;
};

using HDC = CDeviceContext*;

// ---------------------------------------------------------------------------
// Archive: the byte stream in which a player stores its settings
// ---------------------------------------------------------------------------

// Thrown by a loading archive that reaches the end of its bytes. It is the one
// error that crosses from the module to the host.
class TUNEDOCK_API CArchiveException : public std::exception {
public:
    // position: the offset at which the data ended; wanted: the bytes that
    // the read needed from there.
    CArchiveException(std::size_t position, std::size_t wanted) : m_position(position), m_wanted(wanted) {}
    const char* what() const noexcept override { return "unexpected end of archive"; }
    std::size_t Position() const noexcept { return m_position; }
    std::size_t Wanted() const noexcept { return m_wanted; }

private:
    std::size_t m_position;
    std::size_t m_wanted;
};

// Little-endian ints, length-prefixed UTF-16 strings and counts, as a project
// file stores them. A storing archive appends to its own buffer; a loading
// archive reads a buffer that the caller keeps alive.
class TUNEDOCK_API CArchive {
public:
    enum Mode { load, store };

    // A storing archive.
    CArchive() : m_mode(store) {}
    // A loading archive over bytes that outlive it.
    CArchive(const std::uint8_t* data, std::size_t size) : m_mode(load), m_data(data), m_size(size) {}

    bool IsLoading() const { return m_mode == load; }
    bool IsStoring() const { return m_mode == store; }

    // Storing: everything written so far.
    const std::vector<std::uint8_t>& Bytes() const { return m_buffer; }
    // Loading: the read position and what is left after it.
    std::size_t Position() const { return m_position; }
    std::size_t Remaining() const { return m_size - m_position; }

    // Storing: room for size more bytes, so that what follows is written
    // without the buffer moving. A buffer that must grow at least doubles, so
    // a host storing many objects into one archive stays linear.
    void Reserve(std::size_t size) {
        if (m_mode != store || size <= m_buffer.capacity() - m_buffer.size()) return;
        std::size_t wanted = m_buffer.size() + size;
        m_buffer.reserve(wanted > 2 * m_buffer.capacity() ? wanted : 2 * m_buffer.capacity());
    }

    void WriteBytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        m_buffer.insert(m_buffer.end(), bytes, bytes + size);
    }
    void ReadBytes(void* data, std::size_t size) {
        Require(size);
        std::memcpy(data, m_data + m_position, size);
        m_position += size;
    }

    void WriteInt(std::int32_t value) { WriteLittleEndian(static_cast<std::uint32_t>(value), 4); }
    std::int32_t ReadInt() { return static_cast<std::int32_t>(ReadLittleEndian(4)); }

    // A count below 0xFFFF takes 2 bytes; a larger one FF FF and 4 bytes.
    static constexpr std::size_t CountSize(std::uint32_t count) { return count < 0xFFFF ? 2 : 6; }
    void WriteCount(std::uint32_t count) {
        if (count < 0xFFFF) {
            WriteLittleEndian(count, 2);
        } else {
            WriteLittleEndian(0xFFFF, 2);
            WriteLittleEndian(count, 4);
        }
    }
    // minBytesPerEntry: the least that one entry takes in the stream; a count
    // that the remaining bytes cannot hold fails before anyone allocates for it.
    std::uint32_t ReadCount(std::size_t minBytesPerEntry = 1) {
        std::uint32_t count = ReadLittleEndian(2);
        if (count == 0xFFFF) count = ReadLittleEndian(4);
        if (minBytesPerEntry != 0 && count > Remaining() / minBytesPerEntry)
            throw CArchiveException(m_position, static_cast<std::size_t>(count) * minBytesPerEntry);
        return count;
    }

    // FF FE FF marks UTF-16; the length follows in 1, 3 or 7 bytes, then the
    // code units, two bytes each.
    static constexpr std::size_t StringHeaderSize(std::size_t length) {
        return length < 0xFF ? 4 : length < 0xFFFE ? 6 : 10;
    }
    static constexpr std::size_t StringSize(std::size_t length) { return StringHeaderSize(length) + 2 * length; }
    // One append per string: the buffer grows once by the string's whole size.
    void WriteString(const std::u16string& text) {
        const std::size_t length = text.size();
        const std::size_t headerSize = StringHeaderSize(length);
        const std::size_t start = m_buffer.size();
        m_buffer.resize(start + headerSize + 2 * length);
        std::uint8_t* out = m_buffer.data() + start;
        out[0] = 0xFF;
        out[1] = 0xFE;
        out[2] = 0xFF;
        if (headerSize == 4) {
            out[3] = static_cast<std::uint8_t>(length);
        } else if (headerSize == 6) {
            out[3] = 0xFF;
            PutLittleEndian(out + 4, static_cast<std::uint32_t>(length), 2);
        } else {
            out[3] = 0xFF;
            out[4] = 0xFF;
            out[5] = 0xFF;
            PutLittleEndian(out + 6, static_cast<std::uint32_t>(length), 4);
        }
        out += headerSize;
        if constexpr (std::endian::native == std::endian::little) {
            if (length != 0) std::memcpy(out, text.data(), 2 * length);
        } else {
            for (std::size_t i = 0; i < length; ++i) PutLittleEndian(out + 2 * i, text[i], 2);
        }
    }
    // Reads both the UTF-16 form and the single-byte form (Windows-1252).
    std::u16string ReadString() {
        bool wide = false;
        std::uint32_t length = 0;
        for (;;) {
            std::uint32_t first = ReadLittleEndian(1);
            if (first < 0xFF) {
                length = first;
                break;
            }
            std::uint32_t word = ReadLittleEndian(2);
            if (word == 0xFFFE) {
                wide = true;
                continue;
            }
            length = word == 0xFFFF ? ReadLittleEndian(4) : word;
            break;
        }
        std::size_t byteCount = wide ? static_cast<std::size_t>(length) * 2 : length;
        Require(byteCount);
        std::u16string text(length, u'\0');
        const std::uint8_t* bytes = m_data + m_position;
        if (wide && std::endian::native == std::endian::little) {
            std::memcpy(text.data(), bytes, byteCount);
        } else {
            for (std::size_t i = 0; i < length; ++i)
                text[i] =
                    wide ? static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8)) : Windows1252ToUtf16(bytes[i]);
        }
        m_position += byteCount;
        return text;
    }

    static char16_t Windows1252ToUtf16(std::uint8_t byte) {
        // 0x80..0x9F differ from Latin-1; the five unassigned bytes map to themselves.
        static const char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                          0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                          0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                          0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
        return byte >= 0x80 && byte < 0xA0 ? high[byte - 0x80] : static_cast<char16_t>(byte);
    }

private:
    void Require(std::size_t size) const {
        if (m_mode != load || size > Remaining()) throw CArchiveException(m_position, size);
    }
    static void PutLittleEndian(std::uint8_t* out, std::uint32_t value, int byteCount) {
        for (int i = 0; i < byteCount; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    void WriteLittleEndian(std::uint32_t value, int byteCount) {
        std::uint8_t bytes[4];
        PutLittleEndian(bytes, value, byteCount);
        WriteBytes(bytes, static_cast<std::size_t>(byteCount));
    }
    std::uint32_t ReadLittleEndian(int byteCount) {
        Require(static_cast<std::size_t>(byteCount));
        std::uint32_t value = 0;
        for (int i = 0; i < byteCount; ++i) value |= static_cast<std::uint32_t>(m_data[m_position + i]) << (8 * i);
        m_position += static_cast<std::size_t>(byteCount);
        return value;
    }

    Mode m_mode;
    std::vector<std::uint8_t> m_buffer;
    const std::uint8_t* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_position = 0;
};

// ---------------------------------------------------------------------------
// The toolbox picture
// ---------------------------------------------------------------------------

// One allocation: the header, then paletteSize colours (0x00RRGGBB), then the
// pixel rows top to bottom, each rowBytes long (3 bytes per pixel, blue first,
// at 24 bits; one palette index per pixel at 8 bits).
struct ToolbarBitmap {
    std::int32_t width;
    std::int32_t height;
    std::int32_t bitsPerPixel;
    std::int32_t rowBytes;
    std::uint32_t paletteSize;
    const std::uint32_t* palette;
    const std::uint8_t* pixels;
};

// The caller owns what GetToolbarBitmap answers and frees it with this.
inline void FreeToolbarBitmap(ToolbarBitmap* bitmap) { std::free(bitmap); }

// ---------------------------------------------------------------------------
// Importing music files: what the host hears while ImportTracks runs
// ---------------------------------------------------------------------------

// ImportTracks flags.
constexpr int IMPORT_RECURSIVE = 0x1;  // the sub-folders of the given folders too

// Implemented by the host. Paths are the ones handed in, or the files found
// in the folders handed in.
class TUNEDOCK_API CImportObserver {
public:
    virtual ~CImportObserver() = default;
    // number runs from 1 to total, the audio files found.
    virtual void OnProgress(const char16_t* path, int number, int total) = 0;
    virtual void OnSkipped(const char16_t* path, const char16_t* reason) = 0;
    // The new tracks are in the playlist and their covers on disk: store the
    // project now. False takes the import back (playlist and covers alike).
    virtual bool OnCommit() = 0;
    // Why the import was taken back, in one line.
    virtual void OnFailed(const char16_t* message) = 0;
    virtual void OnFinished(int tracksAdded, int coversWritten, int filesSkipped) = 0;
};

// ---------------------------------------------------------------------------
// The extension object
// ---------------------------------------------------------------------------

namespace tunedock {
class ImageList;
}

// What a host hears while a player publishes its files: each file once, as it
// is written whole or given up. name: the playlist's file, or the script's
// file name; target: the path written; reason: the system's words for the
// trouble. The texts are borrowed for the call.
class TUNEDOCK_API CCopyFilesObserver {
public:
    virtual void FileWritten(const char16_t* name, const char16_t* target, std::uint64_t bytes) = 0;
    virtual void FileFailed(const char16_t* name, const char16_t* target, const char16_t* reason) = 0;

protected:
    ~CCopyFilesObserver() = default;
};

// What a host hears while a player listens to its playlist's local audio
// files before publishing (AnalyseTracks): each distinct file once, as it
// finishes, not in the playlist's order; number runs from 1 to total. path:
// the file as the playlist names it; fromCache: its analysis was kept from
// an earlier publish; reason: why the file could not be analysed (it is
// still published, without a waveform, a duration or levelling). The texts
// are borrowed for the call.
class TUNEDOCK_API CAnalysisObserver {
public:
    virtual void FileAnalysed(const char16_t* path, bool fromCache, int number, int total) = 0;
    virtual void FileNotAnalysed(const char16_t* path, const char16_t* reason, int number, int total) = 0;

protected:
    ~CAnalysisObserver() = default;
};

// One player on a page. The host calls its virtual operations by their place
// in the table, so their order below is the interface and never changes.
class TUNEDOCK_API CArdvaneExtension {
public:
    CArdvaneExtension();
    CArdvaneExtension(const CArdvaneExtension&) = delete;
    CArdvaneExtension& operator=(const CArdvaneExtension&) = delete;

    virtual ~CArdvaneExtension();                                                             // slot 0
    virtual int GetVersion();                                                                 // slot 1
    virtual void Draw(HDC dc, const RECT* rect);                                              // slot 2
    virtual void Properties(HWND parent);                                                     // slot 3
    virtual std::u16string GetHtml(const char16_t* text);                                     // slot 4
    virtual std::u16string GetHeaderHtml();                                                   // slot 5
    virtual int CopyFiles(const char16_t* folder, const char16_t* second);                    // slot 6
    virtual void Move(const RECT* rect);                                                      // slot 7
    virtual void Serialize(CArchive& archive);                                                // slot 8
    virtual int UseDIV();                                                                     // slot 9
    virtual void GetMinimumSize(int& width, int& height);                                     // slot 10
    virtual std::u16string GetBkColor();                                                      // slot 11
    virtual std::u16string GetBkImage();                                                      // slot 12
    virtual std::u16string GetUniqueName();                                                   // slot 13
    virtual void SetUniqueName(const char16_t* name);                                         // slot 14
    virtual void SetStyleSheet(const char16_t* styleSheet);                                   // slot 15
    virtual void SetID(int id);                                                               // slot 16
    virtual int IncludePngFix();                                                              // slot 17
    virtual int GetURLCount();                                                                // slot 18
    virtual std::u16string GetURL(int index);                                                 // slot 19
    virtual void SetURL(int index, const char16_t* url);                                      // slot 20
    virtual std::u16string GetStartofPageHTML();                                              // slot 21
    virtual int GetAssetCount();                                                              // slot 22
    virtual std::u16string GetAssetFileName(int index);                                       // slot 23
    virtual void SetAssetFileName(int index, const char16_t* name);                           // slot 24
    virtual std::u16string GetDocumentReadyScript();                                          // slot 25
    virtual void IncludeResource(StringArray& resources);                                     // slot 26
    virtual std::u16string GetTheme();                                                        // slot 27
    virtual void SetPublishFolders(StringArray& rules);                                       // slot 28
    virtual void SetSiteStructure(const char16_t* structure);                                 // slot 29
    virtual void SetRootFolder(const char16_t* folder);                                       // slot 30
    virtual void SetSharedFolder(const char16_t* folder);                                     // slot 31
    virtual std::u16string GetBeginOfBodyHTML();                                              // slot 32
    virtual std::u16string GetEndOfBodyHTML();                                                // slot 33
    virtual std::u16string GetCSS();                                                          // slot 34
    virtual void IncludeFonts(StringArray& fonts);                                            // slot 35
    virtual int GetDisplayMode();                                                             // slot 36
    virtual void LoadBreakpointData(int breakpoint, int other);                               // slot 37
    virtual std::u16string GetBreakPointCSS(int first, int second, int width, int fourth);    // slot 38
    virtual void SetFontLibraryFolder(const char16_t* library, const char16_t* fontAwesome);  // slot 39
    virtual std::u16string GetFontLibrary();                                                  // slot 40

    // CopyFiles, telling the observer (which may be null) about every file.
    // A host resolves it by its mangled name, as it does the exports.
    int CopyFilesObserved(const char16_t* folder, const char16_t* second, CCopyFilesObserver* observer);
    // Analyses the playlist's distinct local audio files that this process
    // has not heard since they last changed, on every core and through the
    // per-user cache, telling the observer (which may be null) about each.
    // GetHtml and CopyFiles do it themselves when no host asked first; a host
    // calls it first to show progress. Answers how many files have an
    // analysis; 0 when the waveform and even loudness are both off. Resolved
    // by its mangled name.
    int AnalyseTracks(CAnalysisObserver* observer);

    // Operations of the module's own parts; a host does not need them.
    void SetDefaults();
    void LoadLogo();
    void StoreBreakpointData();
    std::u16string GetPublishSubFolder(const char16_t* fileName);
    std::u16string PrepareImagesFolder(const char16_t* root, const char16_t* fileName);
    std::u16string GetPublishRoot(const char16_t* folder);
    std::u16string GetSharedFolder();
    void GetIconFontMap(const char16_t* fontName, StringArray& entries);
    std::u16string GetIconFontFileName(const char16_t* fontName);
    std::u16string GetFamilyName(const char16_t* fontName);
    std::u16string GetFontAwesomeFileName();
    std::u16string GetIconFontGlyph(const char16_t* fontName, const char16_t* iconName);
    std::u16string GetIconSVG(const char16_t* iconName);
    // Every setting's label and its value in words, in the settings table's
    // order. A value of several lines holds line ends; one that has nothing
    // for the label's own line starts with one.
    void ListSettings(StringArray& labels, StringArray& values) const;

    // Appends a track line for every readable audio file among paths (files
    // or folders) to m_arrTracks, its title, artist, genre and cover read from
    // its tags, and writes embedded covers into coversFolder (ending in "/").
    // Answers 1 when the import was committed, 0 when it was taken back.
    // Hosts reach it with dlsym under its mangled name.
    int ImportTracks(const StringArray& paths, const char16_t* coversFolder, int flags, CImportObserver* observer);

    // The player's settings and what the host told it, in declaration order.
    std::int32_t m_nLogoWidth = 0;
    std::int32_t m_nLogoHeight = 0;
    std::unique_ptr<tunedock::ImageList> m_imlLogo;
    RECT m_rcBounds{};
    std::int32_t m_nId = 0;
    std::u16string m_strFontName;
    std::int32_t m_nFontSize = 0;
    StringArray m_arrTracks;
    COLORREF m_crShellBg = 0;
    std::int32_t m_nOpacity = 0;
    COLORREF m_crText = 0;
    COLORREF m_crPanelBg = 0;
    COLORREF m_crMuted = 0;
    COLORREF m_crTrack = 0;
    COLORREF m_crAccent = 0;
    COLORREF m_crAccent2 = 0;
    std::int32_t m_nReserved = 0;
    std::int32_t m_nBorderRadius = 0;
    std::int32_t m_nCoverSize = 0;
    std::int32_t m_nIconSize = 0;
    std::int32_t m_nButtonRadius = 0;
    std::int32_t m_nPaddingH = 0;
    std::int32_t m_nPaddingV = 0;
    std::u16string m_strPlayIcon;
    std::u16string m_strPauseIcon;
    std::u16string m_strPrevIcon;
    std::u16string m_strNextIcon;
    std::u16string m_strPlaylistLabel;
    std::u16string m_strSearchLabel;
    std::u16string m_strShowPlaylistLabel;
    std::u16string m_strHidePlaylistLabel;
    std::u16string m_strShuffleLabel;
    std::u16string m_strLoopLabel;
    COLORREF m_crShadow = 0;
    std::int32_t m_nShadowOffsetX = 0;
    std::int32_t m_nShadowOffsetY = 0;
    std::int32_t m_nShadowBlur = 0;
    std::int32_t m_nShadowOpacity = 0;
    std::int32_t m_nDisplayMode = 0;
    StringArray m_arrPublishFolders;
    std::u16string m_strRootFolder;
    std::u16string m_strSharedFolder;
    std::int32_t m_nBreakpoint = 0;
    StringMap m_mapBreakpoints;
    std::u16string m_strIconFont;
    std::u16string m_strFontLibraryFolder;
    std::u16string m_strFontAwesomeFolder;
    StringMap m_mapGlyphCache;

protected:
    void SetFont(LOGFONTW font);
};

// ---------------------------------------------------------------------------
// The five exports
// ---------------------------------------------------------------------------

extern "C" {
TUNEDOCK_API ToolbarBitmap* GetToolbarBitmap(void);
TUNEDOCK_API int GetToolbarText(char16_t* buffer, unsigned size);
TUNEDOCK_API int GetDescription(char16_t* buffer, unsigned size);
TUNEDOCK_API CArdvaneExtension* CreateExtensionObject(void);
TUNEDOCK_API void DeleteExtensionObject(CArdvaneExtension* object);
}

// Function types of the exports, for hosts that resolve them with dlsym.
using GetToolbarBitmapFn = ToolbarBitmap* (*)();
using GetToolbarTextFn = int (*)(char16_t*, unsigned);
using GetDescriptionFn = int (*)(char16_t*, unsigned);
using CreateExtensionObjectFn = CArdvaneExtension* (*)();
using DeleteExtensionObjectFn = void (*)(CArdvaneExtension*);
// CArdvaneExtension::CopyFilesObserved as a plain function of its object.
using CopyFilesObservedFn = int (*)(CArdvaneExtension*, const char16_t*, const char16_t*, CCopyFilesObserver*);
// CArdvaneExtension::AnalyseTracks as a plain function of its object.
using AnalyseTracksFn = int (*)(CArdvaneExtension*, CAnalysisObserver*);
