#pragma once

#include <span>
#include <string>

// One record of a CSV file as RFC 4180 writes it: fields separated by
// commas, the record ended by CR LF. A field holding a comma, a double quote,
// a CR or a LF is put in double quotes, each of its quotes doubled; any other
// field is written as it is, so texts come back unchanged through any reader.
std::string csvLine(std::span<const std::string> fields);
