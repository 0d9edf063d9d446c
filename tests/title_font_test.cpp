// SPDX-License-Identifier: MIT
// The title font: the embedded bitmap font loads through the engine and carries every text of the show.

#include "core/word_tables.h"
#include "platform/globals.h"
#include "support/null_device.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

using zorvik::testing::NullDeviceTest;

namespace {

class TitleFont : public NullDeviceTest {
  protected:
    void SetUp() override {
        NullDeviceTest::SetUp();
        irr::gui::IGUIFont* loaded = zorvik::guienv->getFont("bigfont.png");
        ASSERT_NE(loaded, nullptr);
        ASSERT_EQ(loaded->getType(), irr::gui::EGFT_BITMAP);
        font = static_cast<irr::gui::IGUIFontBitmap*>(loaded);
    }

    irr::gui::IGUIFontBitmap* font = nullptr;
};

} // namespace

TEST_F(TitleFont, HoldsAGlyphForEveryPrintableCharacter) {
    irr::gui::IGUISpriteBank* bank = font->getSpriteBank();
    ASSERT_EQ(bank->getTextureCount(), 1u);
    EXPECT_EQ(bank->getSprites().size(), 95u);
    ASSERT_EQ(bank->getPositions().size(), 95u);
    EXPECT_EQ(log.count("corrupted"), 0);
    // Text billboards stretch every glyph to the full line height, so all rectangles must be equally tall
    // for the letters to share a baseline.
    const irr::s32 lineHeight = bank->getPositions()[0].getHeight();
    EXPECT_GT(lineHeight, 100);
    for (irr::u32 i = 0; i < 95; ++i)
        EXPECT_EQ(bank->getPositions()[i].getHeight(), lineHeight) << "character " << char(32 + i);
    // Each character has its own glyph: no two printable characters share a sprite.
    for (wchar_t c = L'!'; c <= L'~'; ++c) {
        const wchar_t text[] = {c, 0};
        EXPECT_EQ(font->getSpriteNoFromChar(text), irr::u32(c - 32)) << char(c);
    }
}

TEST_F(TitleFont, EveryTextOfTheShowHasAWidth) {
    std::vector<std::wstring> texts = {L"SOLVANE", L"ZEIGT", L"ZORVIK", L"UND", L"MERANTHEA", L"Now"};
    texts.insert(texts.end(), std::begin(zorvik::firstWordTable), std::end(zorvik::firstWordTable));
    texts.insert(texts.end(), std::begin(zorvik::secondWordTable), std::end(zorvik::secondWordTable));
    for (const std::wstring& text : texts) {
        const irr::core::dimension2du size = font->getDimension(text.c_str());
        EXPECT_GT(size.Width, 0u) << std::string(text.begin(), text.end());
        EXPECT_GT(size.Height, 0u) << std::string(text.begin(), text.end());
    }
    // Wider words are wider: the glyphs have their own advances, not one fixed cell.
    EXPECT_LT(font->getDimension(L"I").Width, font->getDimension(L"W").Width);
    EXPECT_LT(font->getDimension(L"UND").Width, font->getDimension(L"MERANTHEA").Width);
}
