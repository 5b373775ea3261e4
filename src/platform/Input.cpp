/*
 * Turns names into key codes, axis values and button states. KeyFromName folds case and yields the
 * code that the name overloads of GetKey and GetKeyDown look up. The axis and button readers
 * compare names exactly, case included, and read the shared state a backend has filled.
 */
#include "platform/Input.h"

#include <cctype>
#include <string>

namespace tb {

KeyCode Input::KeyFromName(std::string_view name) {
    std::string n;
    // The cast matters: tolower is undefined for negative values other than EOF, which a plain
    // char can hold.
    for (char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // This relies on A to Z being consecutive in KeyCode: "C" folds to 'c', offset 2, which gives
    // KeyCode::C.
    if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (n[0] - 'a'));
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (n[0] - '0'));
    struct Named {
        const char* name;
        KeyCode key;
    };
    static constexpr Named kNames[] = {
        {"escape", KeyCode::Escape},
        {"space", KeyCode::Space},
        {"return", KeyCode::Return},
        {"enter", KeyCode::Return},
        {"left shift", KeyCode::LeftShift},
        {"right shift", KeyCode::RightShift},
        {"tab", KeyCode::Tab},
        {"backspace", KeyCode::Backspace},
        {"up", KeyCode::UpArrow},
        {"down", KeyCode::DownArrow},
        {"left", KeyCode::LeftArrow},
        {"right", KeyCode::RightArrow},
        {"page up", KeyCode::PageUp},
        {"page down", KeyCode::PageDown},
        {"f11", KeyCode::F11},
        {"f12", KeyCode::F12},
    };
    for (const auto& k : kNames)
        if (n == k.name) return k.key;
    // None is 0, so GetKey with an unknown name reads slot 0 of the held keys.
    return KeyCode::None;
}

float Input::GetAxis(std::string_view name) {
    if (name == "Horizontal") return s_.horizontal;
    if (name == "Vertical") return s_.vertical;
    if (name == "Mouse X") return s_.mouseX;
    if (name == "Mouse Y") return s_.mouseY;
    if (name == "Mouse ScrollWheel") return s_.scroll;
    return 0.f;
}

bool Input::GetButton(std::string_view name) {
    return name == "Jump" && s_.jumpHeld;
}
bool Input::GetButtonDown(std::string_view name) {
    return name == "Jump" && s_.jumpDown;
}

}  // namespace tb
