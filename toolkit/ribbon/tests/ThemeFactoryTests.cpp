// The paint manager's factory with every theme of the toolkit linked: each
// theme number is served by its theme, whichever layer it lives in.
#include "CZMRPaintManager.h"
#include <gtest/gtest.h>

namespace
{
// Every test starts and ends without a current paint manager.
class ThemeFactoryTest : public ::testing::Test
{
protected:
    void SetUp() override { CZMRPaintManager::Done(); }
    void TearDown() override { CZMRPaintManager::Done(); }
};
} // namespace

TEST_F(ThemeFactoryTest, ThemesByNumber)
{
    EXPECT_EQ(nullptr, CZMRPaintManager::GetCurrent());

    // Each number is served by its theme (unknown ones by the Default theme)
    // and keeps the number it was asked for.
    struct Case
    {
        int nTheme, nKind;
    };
    for (const Case& c : {Case{0, zmrThemeDefault}, Case{1, zmrThemeOffice}, Case{2, zmrThemeOffice2003},
                          Case{3, zmrThemeNativeXP}, Case{4, zmrThemeWhidbey}, Case{5, zmrThemeOffice2007},
                          Case{6, zmrThemeRibbon}, Case{7, zmrThemeVisualStudio2008}, Case{9, zmrThemeDefault},
                          Case{-1, zmrThemeDefault}})
    {
        CZMRPaintManager::SetTheme(c.nTheme);
        CZMRPaintManager* pPaintManager = CZMRPaintManager::GetCurrent();
        ASSERT_NE(nullptr, pPaintManager);
        EXPECT_EQ(c.nTheme, pPaintManager->m_nTheme);
        EXPECT_EQ(c.nKind, pPaintManager->GetThemeKind()) << "theme " << c.nTheme;
        EXPECT_EQ(1, pPaintManager->GetRefCount());
    }

    CZMRPaintManager* pTheme = CZMRPaintManager::CreateTheme(9);
    EXPECT_EQ(9, pTheme->m_nTheme);
    EXPECT_EQ(1, pTheme->GetRefCount());
    CZMRPaintManager::SetCustomTheme(pTheme);
    EXPECT_EQ(pTheme, CZMRPaintManager::GetCurrent());
    EXPECT_EQ(zmrThemeCustom, pTheme->m_nTheme);
    EXPECT_LT(0, pTheme->m_nBaseHeight) << "made current, it was refreshed";
}
