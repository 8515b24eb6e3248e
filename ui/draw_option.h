#pragma once

/// Composes the option window's whole image from the settings: the skin, the
/// lit toggles and the lit layout line; then shows it.
void Draw_Option();
