// Dialog templates as the module carries them: a dialog's caption, size and
// font, and its controls with ids, kinds, captions, styles and positions in
// dialog units, in tab order. The reader accepts only what a dialog needs.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tunedock {

// The id of controls that nothing refers to (labels, group boxes).
constexpr int kStaticControlId = -1;

enum class ControlKind { kLabel, kEdit, kButton, kGroupBox, kComboBox, kListView, kSpin, kCheckBox };

// Style flags of dialogs and controls, one bit each.
enum DialogStyle : std::uint32_t {
    kStyleChild = 1u << 0,
    kStylePopup = 1u << 1,
    kStyleCaption = 1u << 2,
    kStyleSysMenu = 1u << 3,
    kStyleModalFrame = 1u << 4,
};

enum ControlStyle : std::uint32_t {
    kTabStop = 1u << 0,
    kGroup = 1u << 1,
    kBorder = 1u << 2,
    kVScroll = 1u << 3,
    kAutoHScroll = 1u << 4,
    kDefaultButton = 1u << 5,
    kDropDownList = 1u << 6,
    kSort = 1u << 7,
    kOwnerDrawVariable = 1u << 8,
    kHasStrings = 1u << 9,
    kReport = 1u << 10,
    kShowSelAlways = 1u << 11,
    kNoSortHeader = 1u << 12,
    kAlignRight = 1u << 13,
    kAutoBuddy = 1u << 14,
    kSetBuddyInt = 1u << 15,
    kArrowKeys = 1u << 16,
    kNoThousands = 1u << 17,
};

// A rectangle in dialog units: a quarter of the font's average character
// width horizontally, an eighth of its height vertically.
struct DialogRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct DialogControl {
    int id = kStaticControlId;
    ControlKind kind = ControlKind::kLabel;
    std::u16string caption;
    DialogRect rect;
    std::uint32_t style = 0;
    std::vector<std::u16string> items;  // initial items of a combo box
};

struct DialogTemplate {
    int id = 0;
    std::u16string caption;
    int width = 0;
    int height = 0;
    std::uint32_t style = 0;
    int fontPoints = 0;
    std::u16string fontFace;
    std::vector<DialogControl> controls;  // in tab order
};

// Reads a template; false and a message naming the line and the trouble for
// anything malformed, too large or out of range.
bool ReadDialogTemplate(std::span<const std::uint8_t> bytes, DialogTemplate& dialog, std::string& error);

}  // namespace tunedock
