#pragma once
// A PCRE2 pattern over UTF-16 text, compiled once; each search makes its own match data, so
// threads may search with one pattern at the same time.
#include <QString>
#include <cstdint>

struct pcre2_real_code_16;

class TMotifPcre
{
public:
    // AOptions: PCRE2 compile options. A pattern that does not compile matches nothing.
    TMotifPcre(const char16_t* AMotif, uint32_t AOptions, bool AJit = false);
    ~TMotifPcre();
    TMotifPcre(const TMotifPcre&) = delete;
    TMotifPcre& operator=(const TMotifPcre&) = delete;

    // A text that is not valid UTF-16 (a lone surrogate) is refused by the match itself.
    bool Correspond(const QString& ATexte) const;

private:
    pcre2_real_code_16* FCode = nullptr;
};
