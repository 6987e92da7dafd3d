#pragma once
// The framed TCP orders on the wire: a frame per order (signature, kind, length, block, deflated
// for ordinary orders), the network-order head and the 44-byte intermediary messages they carry.
// Everything a peer sends is read against the bytes that are there and against a size cap before
// anything is allocated; inflation stops at the same cap.
#include "communication/ConstantesCommunicationTcp.h"
#include "core/Exception.h"
#include "core/Guid.h"
#include "core/containers/BufferDynamique.h"
#include <QByteArray>
#include <QList>
#include <functional>
#include <QString>

// "Mauvais format de paquet".
class EMauvaiseVersionPaquet : public Exception
{
public:
    EMauvaiseVersionPaquet();
    const char* ClassName() const override { return "EMauvaiseVersionPaquet"; }
};

// A frame or an order a connection cannot carry on from: its description goes with the reason.
class EMauvaisFormatEchangeDonneesException : public Exception
{
public:
    EMauvaisFormatEchangeDonneesException(const QString& ANomCanal, const QString& ARaison)
        : Exception(ARaison), FNomCanal(ANomCanal) {}
    const char* ClassName() const override { return "EMauvaisFormatEchangeDonneesException"; }
    QString FNomCanal;
};

struct TypeOrdreTcp
{
    uint8_t Genre = 0;
    uint32_t Ordre = 0;
    int32_t IdentConnexion = 0;
    QByteArray Parametres;
};

enum class TypeResultatExtraction : uint8_t {
    Incomplet,         // no whole frame buffered yet: nothing consumed
    Ordre,             // one order taken out of the buffer
    ArretTraitement,   // a frame consumed that stops the processing of this read
};

namespace TramesTcp {

// The frame of one order. The pieces are joined from the last to the first behind the block's
// head, and emptied.
QByteArray EncoderOrdre(uint32_t AOrdre, int32_t AIdentConnexion, QList<QByteArray>& APieces);

// Takes one order out of ABuffer. ATailleMax caps the announced length and the inflated block
// (at most TailleMaxBloc). Format errors empty the buffer and raise
// EMauvaisFormatEchangeDonneesException with ADescription, asked for then only.
TypeResultatExtraction ExtraireOrdre(TBufferDynamique& ABuffer, const std::function<QString()>& ADescription, int32_t ATailleMax,
                                     TypeOrdreTcp& AOrdre);
inline TypeResultatExtraction ExtraireOrdre(TBufferDynamique& ABuffer, const QString& ADescription, int32_t ATailleMax,
                                            TypeOrdreTcp& AOrdre)
{
    return ExtraireOrdre(ABuffer, [&] { return ADescription; }, ATailleMax, AOrdre);
}

// zlib at its default level; the inflation raises when the output would pass ATailleMax or the
// stream is not whole.
QByteArray Compresser(const QByteArray& ADonnees);
QByteArray Decompresser(const QByteArray& ADonnees, int32_t ATailleMax);

QByteArray EnteteOrdreReseau(int32_t AIdentConnexion, uint32_t AAutorisations, int32_t ALongueur);
// The parameters of a network order: false when shorter than the head or when the head
// announces more bytes than follow it.
bool LireOrdreReseau(const QByteArray& AParametres, uint32_t& AAutorisations, QByteArray& ADonnees);

struct TypeMessageIntermediaire
{
    TGUID IdSource;
    TGUID IdCible;
    int32_t IdEchange = 0;
    uint32_t Autorisations = 0;
    QByteArray Donnees;
};
QByteArray EncoderMessageIntermediaire(const TypeMessageIntermediaire& AMessage);
// The message's 44-byte head alone, for ALongueur bytes of data after it.
QByteArray EnteteMessageIntermediaire(const TGUID& AIdSource, const TGUID& AIdCible, int32_t AIdEchange,
                                      uint32_t AAutorisations, int32_t ALongueur);
// Raises "Format de flux incorrect" unless the length field is the number of bytes after the head.
TypeMessageIntermediaire LireMessageIntermediaire(const QByteArray& AOctets);

} // namespace TramesTcp
