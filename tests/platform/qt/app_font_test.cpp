/*
 * Checks which font fixed_pitch_font picks from a list of family names, and the pixel size it
 * gives that font.
 */
#include "platform/qt/app_font.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>

namespace kv {
namespace {

TEST(app_font, FixedPitchFontIsTheJapaneseMonoWhenInstalledElseTheSystemsFixedFont) {
  const QFont system = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  EXPECT_EQ(fixed_pitch_font(QStringList{}), system);
  EXPECT_EQ(fixed_pitch_font(QStringList{"DejaVu Sans Mono", "Noto Mono"}), system);

  const QString mono = QStringLiteral("Noto Sans Mono CJK JP");
  // "Noto Mono" stands first and has a similar name, yet must not be taken for the CJK family.
  const QFont chosen = fixed_pitch_font(QStringList{"Noto Mono", mono});
  EXPECT_EQ(chosen.families(), QStringList{mono});
  const int pixels = QFontInfo(system).pixelSize();
  // An odd system size goes up to the next even one: 13 gives 14, while 12 stays 12.
  EXPECT_EQ(chosen.pixelSize(), pixels % 2 == 0 ? pixels : pixels + 1);
  // On a machine set up by the project's script the family is really there.
  if (QFontDatabase::families().contains(mono)) {
    EXPECT_EQ(QFontInfo(fixed_pitch_font()).family(), mono);
  }
}

}  // namespace
}  // namespace kv
