#pragma once
// The binary saver of property trees: one "TLVtlv" block per tree. Each property is its name,
// a one-byte type tag, a length and the value, so a reader skips values of an unexpected size
// and counts the properties of unknown types, and files of other versions stay readable.
//
//     block:    "TLVtlv", count N (int32), N properties in the sorted order of their names
//     property: name length L >= 1 (int32), L bytes of UTF-8, tag (1 byte),
//               value length S (int32) and S bytes; tag 6 (nested tree): a whole block instead
// Integers are little-endian.
#include "core/Stream.h"
#include "serialisation/Proprietes.h"

VW_EXCEPTION_CLASS(EExceptionSauvegardeurTLV, EExceptionSauvegardeur);

class TSauvegardeurTLV : public TSauvegardeur
{
    VW_CLASS(TSauvegardeurTLV, TSauvegardeur)
public:
    // The stream stays its owner's.
    explicit TSauvegardeurTLV(TStream* AStream) : FSTream(AStream) {}

    // Empties AProps and reads one block from the stream's position; the number of properties
    // of unknown types that were skipped, nested ones included. After a failure the tree keeps
    // what was read before it.
    int32_t Lire(TProprietes& AProps) override;
    // One block at the stream's position.
    void Ecrire(const TProprietes& AProps) override;
    // Back to the start of the stream (not of the block).
    void Rewind() override;

    static void EcrireTLV(const TProprietes& AProps, TStream* AStream);
    static int32_t LireTLV(TProprietes& AProps, TStream* AStream);

private:
    int32_t LireBloc(TProprietes& AProps, int32_t AProfondeur);
    int32_t LireEntier();
    QByteArray LireOctets(int32_t ANombre);
    void Sauter(int32_t ANombre);
    void EcrireEntier(int32_t AValeur);

    TStream* FSTream;
};
