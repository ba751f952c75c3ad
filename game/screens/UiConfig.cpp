/*
 * Fills the screen table that UiManager reads when it makes a screen, with every row on the same
 * screen-space canvas.
 */
#include "game/screens/UiConfig.h"

#include <string>

namespace Zelvor2::FrameWorks {

namespace {

UiParam ScreenRow(std::string_view templateName)
{
    // ScreenRow("Notice") gives the template "UiPrefabs/Notice" on the canvas "CanvasMenu".
    return UiParam(std::string(UiConfig::TemplatePathBase) + std::string(templateName),
                   std::string(UiConfig::ScreenSpaceCanvas));
}

} // namespace

void UiConfig::LoadConfig()
{
    using Ui::UiTag;
    // The order is the authored one; it decides nothing but the order of the warnings.
    AddData(UiTag::PlayMenu, ScreenRow("MenuPlay"));
    AddData(UiTag::LuckPlate, ScreenRow("LuckPlate"));
    // Template names need not match their tags: Setting uses "MenuSettings" and PlayMenu uses
    // "MenuPlay". The template must be registered under the path built here, or the screen cannot
    // be opened.
    AddData(UiTag::Setting, ScreenRow("MenuSettings"));
    AddData(UiTag::Notice, ScreenRow("Notice"));
    AddData(UiTag::BoostShop, ScreenRow("BoostShop"));
    AddData(UiTag::NoticeLittle, ScreenRow("NoticeLittle"));
    AddData(UiTag::MenuLifeShop, ScreenRow("MenuLifeShop"));
    AddData(UiTag::MenuWin, ScreenRow("MenuWin"));
    AddData(UiTag::Tutorial, ScreenRow("Tutorial"));
    AddData(UiTag::MenuFailed, ScreenRow("MenuFailed"));
    AddData(UiTag::PreFailedBanner, ScreenRow("PreFailedBanner"));
    AddData(UiTag::MenuPause, ScreenRow("MenuPause"));
    AddData(UiTag::MenuRetry, ScreenRow("MenuRetry"));
}

} // namespace Zelvor2::FrameWorks
