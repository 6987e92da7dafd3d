#pragma once
// What the process holds, for the structure spy's status line: its resident memory and its open
// file descriptors, read from /proc/self, and the descriptor limit.
#include <cstdint>

struct TypeRessourcesProcessus
{
    int64_t MemoireResidente = 0;   // bytes; 0 when unreadable
    int32_t Descripteurs = 0;       // open now; 0 when unreadable
    int32_t LimiteDescripteurs = 0; // the soft limit; 0 when unreadable or unlimited
};

TypeRessourcesProcessus LireRessourcesProcessus();
// The "VmRSS:" line of a status text, in bytes; 0 when it is missing or malformed.
int64_t MemoireResidenteDeStatus(const char* ATexte, int64_t ALongueur);
