#pragma once
// The call frame of one intercepted call: an argument area laid out with the offsets that the
// method's description computes (offset 0 the result slot, 24 the interface pointer, then the
// parameters). Nothing captures machine registers here, so every slot holds the address of
// its value, whether the description passes it by value or by reference.
#include <cstdint>
#include <cstring>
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
            // The first slots by a few stores (most frames), any others only when used: a loop
            // would become a string instruction that costs more than the frame itself.
            std::memset(FLocaux, 0, sizeof(void*) * EmplacementsCourants);
            if (FNbEmplacements > EmplacementsCourants)
                std::memset(FLocaux + EmplacementsCourants, 0, sizeof(void*) * size_t(FNbEmplacements - EmplacementsCourants));
        } else {
            FTas.reset(new void*[size_t(FNbEmplacements)]());
            FEmplacements = FTas.get();
        }
    }
    TContexteAppel(const TContexteAppel&) = delete;
    TContexteAppel& operator=(const TContexteAppel&) = delete;

    int32_t Taille() const { return FNbEmplacements * 8; }
    // Raises on an offset outside the area or not on a slot boundary.
    [[gnu::always_inline]] void* Adresse(int32_t AOffset) const { return FEmplacements[Indice(AOffset)]; }
    [[gnu::always_inline]] void SetAdresse(int32_t AOffset, void* AAdresse) { FEmplacements[Indice(AOffset)] = AAdresse; }

private:
    // On every slot read and written: kept inline, its failure out of line.
    [[gnu::always_inline]] int32_t Indice(int32_t AOffset) const
    {
        if (AOffset < 0 || AOffset % 8 != 0 || AOffset / 8 >= FNbEmplacements) [[unlikely]]
            ErreurEmplacement(AOffset);
        return AOffset / 8;
    }
    [[noreturn]] void ErreurEmplacement(int32_t AOffset) const;

    static constexpr int32_t EmplacementsLocaux = 24;   // most methods: no allocation
    static constexpr int32_t EmplacementsCourants = 8;
    void* FLocaux[EmplacementsLocaux];   // the slots in use are zeroed, and the first eight
    std::unique_ptr<void*[]> FTas;
    void** FEmplacements;
    int32_t FNbEmplacements;
};
