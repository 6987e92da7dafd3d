#pragma once
// The byte arrays and strings of one record read together can share one allocation: a table
// loading many records would otherwise allocate once per non-empty byte field (most of a user's
// fields are enciphered bytes) and once per name. Each is an ordinary QByteArray or QString
// sharing the block's data as copies of an array share theirs: the last one released frees the
// block, and one that is changed takes its own copy first.
// The block's header counts its room in UTF-16 units, as a string's own does: a string alone in
// it grows in place within its room; a byte array sees half the room, so at worst takes its own
// copy where it could have grown in place.
// A formatter that reads records one after the other (a table's) keeps the room its last block
// has left, and its next blocks are made for several records: a block then lives as long as any
// value of those records.
#include "serialisation/CustomFormateur.h"
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstring>
#include <new>

class TBlocOctetsLus
{
public:
    // While it lives, the byte arrays (and the UTF-8 strings of a record read from memory) this
    // thread reads through AFormateur go into one block (the innermost such object serves).
    // Meant around one record read from a stream that holds that record only: the block is sized
    // from the bytes left to read.
    explicit TBlocOctetsLus(IFormatter* AFormateur) : FFormateur(AFormateur), FPrecedent(FCourant) { FCourant = this; }
    // Through one of the project's formatters, the room a record leaves in its block is kept
    // with the formatter for its next record.
    explicit TBlocOctetsLus(TCustomFormateur* AFormateur) : TBlocOctetsLus(static_cast<IFormatter*>(AFormateur))
    {
        if (AFormateur) FPourSuite = &AFormateur->ResteBlocLu();
    }
    ~TBlocOctetsLus()
    {
        FCourant = FPrecedent;
        if (FBloc) Rendre();
    }
    TBlocOctetsLus(const TBlocOctetsLus&) = delete;
    TBlocOctetsLus& operator=(const TBlocOctetsLus&) = delete;

    // The block in force for AFormateur on this thread, or nil.
    static TBlocOctetsLus* Pour(IFormatter* AFormateur)
    {
        return FCourant && FCourant->FFormateur == AFormateur ? FCourant : nullptr;
    }
    // Whether a block is in force for AFormateur on this thread.
    static bool EnVigueur(IFormatter* AFormateur) { return Pour(AFormateur) != nullptr; }
    // Reads ANombre bytes (ANombre > 0, already checked against what remains) through
    // AFormateur into AOctets, in the block in force for that formatter. False, with nothing
    // read, when no block serves that formatter or it has no room left.
    static bool Lire(IFormatter* AFormateur, int64_t ANombre, QByteArray& AOctets);
    // Room for ANombre bytes (ANombre > 0) the caller takes itself from its formatter's memory,
    // and their closing zero, ARestant being the bytes the formatter has left from them on
    // (negative: asked of the formatter). Nil when no block can be made or it has no room left;
    // nothing is taken until PrendreOctets or Remettre.
    char* PlaceOctets(int64_t ANombre, int64_t ARestant)
    {
        // the common case inline: a record's arrays after its first one
        if (!FBloc && !Creer(ANombre, ARestant)) return nullptr;
        if (ANombre <= 0 || ANombre + 1 > FReste) return nullptr;
        return FLibre;
    }
    // Copies ANombre bytes from ASource to APlace (from PlaceOctets) and takes them: the block,
    // with one reference for the QByteArray the caller makes over them.
    QTypedArrayData<char>* PrendreOctets(char* APlace, const char* ASource, int64_t ANombre)
    {
        CopierOctets(APlace, ASource, ANombre);
        return PrendreEcrits(APlace, ANombre);
    }

    // Room in the block for the string of ANombre UTF-8 bytes (ANombre > 0, already checked
    // against what remains; ARestant as for PlaceOctets): ANombre units and a closing zero. Nil
    // when no block can be made or it has no room left; nothing is taken until PrendreChaine.
    char16_t* PlaceChaine(int64_t ANombre, int64_t ARestant)
    {
        if (!FBloc && !Creer(ANombre, ARestant)) return nullptr;
        // strings on even places: the units count from the block's start
        const int64_t impair = int64_t(reinterpret_cast<uintptr_t>(FLibre) & 1);
        if (ANombre <= 0 || impair + 2 * (ANombre + 1) > FReste) return nullptr;
        return reinterpret_cast<char16_t*>(FLibre + impair);
    }
    // Takes the AUnites units written at APlace (from PlaceChaine), closed by a zero: the block,
    // with one reference for the QString the caller makes over them.
    QTypedArrayData<char16_t>* PrendreChaine(char16_t* APlace, qsizetype AUnites)
    {
        APlace[AUnites] = u'\0';
        char* fin = reinterpret_cast<char*>(APlace + AUnites + 1);
        FReste -= fin - FLibre;
        FLibre = fin;
        Referencer();
        return static_cast<QTypedArrayData<char16_t>*>(FBloc);
    }

private:
    void Referencer()
    {
        if (FReservees > 0) --FReservees;
        else FBloc->ref();
    }
    // Makes the block for ANombre bytes and those after them (ARestant < 0: asked of the
    // formatter), or takes the room the formatter's previous record left; false when there is
    // none to make.
    bool Creer(int64_t ANombre, int64_t ARestant);
    // The room left handed over to the formatter for its next record, or the block's own
    // reference and those taken ahead for values not handed out given back at once.
    void Rendre();
    // Takes the ANombre bytes written at APlace (from PlaceOctets), closed by a zero: the block,
    // with one reference for the QByteArray the caller makes over them.
    QTypedArrayData<char>* PrendreEcrits(char* APlace, int64_t ANombre)
    {
        APlace[ANombre] = '\0';
        FLibre += ANombre + 1;
        FReste -= ANombre + 1;
        Referencer();
        return static_cast<QTypedArrayData<char>*>(FBloc);
    }
    // Hands the ANombre bytes at APlace over to AOctets.
    void Remettre(char* APlace, int64_t ANombre, QByteArray& AOctets)
    {
        QTypedArrayData<char>* bloc = PrendreEcrits(APlace, ANombre);
        QByteArray::DataPointer& d = AOctets.data_ptr();
        // an array already emptied of its data (most often, a record's previous one) is set
        // without being released first
        if (!d.d_ptr()) new (&d) QByteArray::DataPointer(bloc, APlace, ANombre);
        else AOctets = QByteArray(QByteArray::DataPointer(bloc, APlace, ANombre));
    }
    // Enciphered values are a few tens of bytes: copied inline, without a call and the registers
    // saved around it.
    static void CopierOctets(char* ADestination, const char* ASource, int64_t ANombre)
    {
        if (ANombre < 16 || ANombre > 64) {
            std::memcpy(ADestination, ASource, size_t(ANombre));
            return;
        }
        // two to four sixteen-byte pieces, the last ones over those before
        std::memcpy(ADestination, ASource, 16);
        std::memcpy(ADestination + ANombre - 16, ASource + ANombre - 16, 16);
        if (ANombre > 32) {
            std::memcpy(ADestination + 16, ASource + 16, 16);
            std::memcpy(ADestination + ANombre - 32, ASource + ANombre - 32, 16);
        }
    }

    static inline thread_local TBlocOctetsLus* FCourant = nullptr;

    IFormatter* FFormateur;
    TBlocOctetsLus* FPrecedent;
    // The formatter's keeping of the room left (the formatter outlives this object), or nil.
    TResteBlocLu* FPourSuite = nullptr;
    QArrayData* FBloc = nullptr;     // holds a reference to the block while the record is read
    char* FLibre = nullptr;
    int64_t FReste = 0;              // bytes
    // References to the block taken ahead for its arrays and strings, given back when the record
    // is read.
    int32_t FReservees = 0;
};
