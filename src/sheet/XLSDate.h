#pragma once
// Dates stored as ISO 8601 text (cells of type d) turned into the serial
// day numbers that spreadsheets otherwise store, so such a cell reads like
// any other date cell.

#include <string_view>

// "2024-01-01" -> 45292, "2024-01-01T12:00:00" -> 45292.5, "06:00:00" ->
// 0.25. False when the text is no such date or time.
bool XLSIsoDateToSerial(std::string_view text, double& serial);
