// The paint manager's factory in a program that links the themes as any
// library is linked, and not the ribbon: each theme of this folder serves its
// number, and the ribbon's number falls to the Default theme, which says so.
// Nothing in this program names the themes' registration.
#include "CZMRPaintManager.h"
#include <gtest/gtest.h>

TEST(ThemesLinked, EachNumberDrawsItsThemeAndSaysWhichOneItDraws)
{
    CZMRPaintManager::Done();
    struct Case
    {
        int nTheme, nKind, nNumber;
    };
    for (const Case& c : {Case{1, zmrThemeOffice, 1}, Case{2, zmrThemeOffice2003, 2}, Case{3, zmrThemeNativeXP, 3},
                          Case{4, zmrThemeWhidbey, 4}, Case{5, zmrThemeOffice2007, 5},
                          Case{7, zmrThemeVisualStudio2008, 7}, Case{6, zmrThemeDefault, zmrThemeDefault}})
    {
        CZMRPaintManager* pTheme = CZMRPaintManager::CreateTheme(c.nTheme);
        EXPECT_EQ(c.nKind, pTheme->GetThemeKind()) << "theme " << c.nTheme;
        EXPECT_EQ(c.nNumber, pTheme->m_nTheme) << "theme " << c.nTheme;
        pTheme->InternalRelease();

        CZMRPaintManager::SetTheme(c.nTheme);
        EXPECT_EQ(c.nKind, CZMRPaintManager::GetCurrent()->GetThemeKind()) << "theme " << c.nTheme;
        EXPECT_EQ(c.nNumber, CZMRPaintManager::GetCurrent()->m_nTheme) << "theme " << c.nTheme;
    }
    CZMRPaintManager::Done();
}
