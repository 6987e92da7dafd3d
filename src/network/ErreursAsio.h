#pragma once
// Windows codes of the errors that Asio operations give, as the completion handlers expect them.
#include <cstdint>
#include <system_error>

// 0 for success; an aborted operation is 995, a closed far end on writing 109; the end of a
// stream on reading is 38 (ERROR_HANDLE_EOF), which readers turn into 0 bytes read.
uint32_t CodeErreurWindowsAsio(const std::error_code& AErreur);
