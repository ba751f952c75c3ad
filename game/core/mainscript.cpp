#include "game/core/mainscript.h"

#include "game/core/Ball.h"
#include "game/core/Square.h"
#include "game/core/creatorBall.h"

#include "game/screens/InitScript.h"

mainscript::mainscript() = default;
mainscript::~mainscript() = default;

void mainscript::SetComboCount(int value) { _comboCount = value; }
void mainscript::StartEnable(int /*score*/) {}
void mainscript::BlockGame(ItemColor /*color*/) {}
Ball* mainscript::CreateFirstBall(engine::Vector2 /*position*/) { return nullptr; }
void mainscript::ConnectNearBallsGlobal() {}
void mainscript::GetColorsInGame() {}
void mainscript::SetColorsForNewBall() {}
void mainscript::ChangeBoost() {}
void mainscript::CheckRed() {}
engine::Task mainscript::getBallsForMesh() { co_return; }
void mainscript::Awake() {}
void mainscript::Start() {}
void mainscript::Update() {}
void mainscript::OnDestroy() {}
bool mainscript::IsDuplicate() const { return false; }
void mainscript::CheckRedHandler() {}
void mainscript::WinOrLoseTest() {}
engine::Task mainscript::BlockCheck() { co_return; }
