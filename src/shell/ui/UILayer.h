/*
 * Numbers the layers, whose values and count index and size UIMgr's array.
 */
#pragma once

namespace shell {

enum class UILayer : int { Ground = 0, Meun = 1, Middle = 2, Top = 3, Guide = 4, Other = 5 };

inline constexpr int kLayerCount = 6;

}  // namespace shell
