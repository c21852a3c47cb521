/*
 * Checks both filter texts made from a media kind and a label: the one divided by bars, which adds
 * an All Files entry, and Qt's, with patterns divided by spaces.
 */
#include "ui/media_filters.h"

#include <gtest/gtest.h>

namespace tunedock::ui {
namespace {

TEST(MediaFilters, OfferEveryTypeOfTheKindInBothDialogForms) {
    EXPECT_EQ(MediaFilter(MediaKind::kPicture, u"Images"),
              u"Images (*.jpg, *.jpeg, *.png, *.gif, *.svg, *.webp)|*.jpg;*.jpeg;*.png;*.gif;*.svg;*.webp|"
              u"All Files (*.*)|*.*||");
    EXPECT_EQ(QtMediaFilter(MediaKind::kAudio, QStringLiteral("Audio Files")),
              QStringLiteral("Audio Files (*.mp3 *.m4a *.flac *.ogg *.oga *.opus *.wav)"));
}

}  // namespace
}  // namespace tunedock::ui
