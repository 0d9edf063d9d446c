// SPDX-License-Identifier: MIT
#include "core/word_tables.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

namespace zorvik {
namespace {

// The billboard is sized for five letters and the title font carries plain ASCII capitals only.
void expectShowable(const wchar_t* word) {
    const std::wstring text(word);
    EXPECT_GE(text.size(), 1u);
    EXPECT_LE(text.size(), 5u);
    for (wchar_t c : text) {
        EXPECT_TRUE(c >= L'A' && c <= L'Z') << "character " << int(c) << " in a word";
    }
}

TEST(WordTables, EveryWordIsShowable) {
    for (const wchar_t* word : firstWordTable) {
        expectShowable(word);
    }
    for (const wchar_t* word : secondWordTable) {
        expectShowable(word);
    }
}

TEST(WordTables, IndexTablesStayInsideTheWordTables) {
    for (int w : wordInLine) {
        EXPECT_TRUE(w >= 0 && w < 3);
    }
    int previous = 0;
    for (int entry : eighthToWord) {
        EXPECT_TRUE(entry >= 0 && entry < secondWordCount);
        EXPECT_GE(entry, previous) << "the phrase reads the tree poem front to back";
        previous = entry;
    }
}

} // namespace
} // namespace zorvik
