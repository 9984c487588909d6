#pragma once
// The large stores of a read (the file's bytes, a sheet's texts and cells)
// run to tens of megabytes. Where the system offers huge pages, asking for
// them spares a page fault for every 4 KiB first touched, which on some
// machines costs more than reading the bytes themselves.

#include <cstddef>

// Asks for huge pages behind the whole 2 MiB pages inside
// [data, data + size), before they are first touched. Only a hint: it
// changes no contents, and does nothing where huge pages are not offered.
void XLSAdviseHugePages(void* data, std::size_t size);
