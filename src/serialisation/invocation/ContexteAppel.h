#pragma once
// The call frame of one intercepted call: an argument area laid out with the offsets that the
// method's description computes (offset 0 the result slot, 24 the interface pointer, then the
// parameters). Nothing captures machine registers here, so every slot holds the address of
// its value, whether the description passes it by value or by reference.
#include <cstdint>
#include <memory>

class TContexteAppel
{
public:
    // ATaille: TaillePile + 24 bytes; the area starts zeroed.
    explicit TContexteAppel(int32_t ATaille)
    {
        FNbEmplacements = ATaille > 0 ? (ATaille + 7) / 8 : 0;
        if (FNbEmplacements <= EmplacementsLocaux) {
            FEmplacements = FLocaux;
            for (int32_t i = 0; i < FNbEmplacements; ++i) FLocaux[i] = nullptr;
        } else {
            FTas.reset(new void*[size_t(FNbEmplacements)]());
            FEmplacements = FTas.get();
        }
    }
    TContexteAppel(const TContexteAppel&) = delete;
    TContexteAppel& operator=(const TContexteAppel&) = delete;

    int32_t Taille() const { return FNbEmplacements * 8; }
    // Raises on an offset outside the area or not on a slot boundary.
    void* Adresse(int32_t AOffset) const { return FEmplacements[Indice(AOffset)]; }
    void SetAdresse(int32_t AOffset, void* AAdresse) { FEmplacements[Indice(AOffset)] = AAdresse; }

private:
    int32_t Indice(int32_t AOffset) const
    {
        if (AOffset < 0 || AOffset % 8 != 0 || AOffset / 8 >= FNbEmplacements) [[unlikely]]
            ErreurEmplacement(AOffset);
        return AOffset / 8;
    }
    [[noreturn]] void ErreurEmplacement(int32_t AOffset) const;

    static constexpr int32_t EmplacementsLocaux = 24;   // most methods: no allocation
    void* FLocaux[EmplacementsLocaux];   // the slots in use are zeroed
    std::unique_ptr<void*[]> FTas;
    void** FEmplacements;
    int32_t FNbEmplacements;
};
