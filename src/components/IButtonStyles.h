#pragma once

// Marks a button whose look comes entirely from its style name: its skin reads the style's
// per-state images, text colour and font from ButtonStyleSheet.
class IButtonStyles {
public:
    virtual ~IButtonStyles() = default;
};
