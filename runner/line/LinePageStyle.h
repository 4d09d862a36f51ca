#pragma once

// The line page's rules over the run report's frame; the page reads without
// them too.
//
// A text from the database (a serial number, a station, a step's name, a
// reason, a path) may be one word longer than A4 is wide: in a cell of text
// it breaks anywhere rather than run past the margin, and counts as narrow
// when the table shares out its width. The numbers (the right-aligned cells)
// and the headings keep every word whole. A unit's runs begin on the line
// of its serial number, as a step's reasons begin on the line of its name.
//
// Printed, no row is cut across two pages: a unit's runs, a step's reasons
// and a measurement's figures are read together, and a row is short. The
// measurements' fourteen columns take smaller type to keep A4's width whole.
inline constexpr const char *LinePageStyle = R"(td:not([align]) { overflow-wrap: anywhere; }
ol { margin: 0; }
@media print {
  tr { break-inside: avoid; }
  #measurements { font-size: 8pt; }
}
)";
