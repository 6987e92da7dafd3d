// Arbitrary bytes given to the binary reader: objects made by class name, serialisable
// exceptions, result trees, composite annex data and typed values. The first byte picks the
// reader (its low three bits), the text encoding (the next two) and whether the stream can tell
// how many bytes remain (0x20: it cannot, as a socket or a pipe).
#include "core/EnumSet.h"
#include "core/Exception.h"
#include "serialisation/BinaryFormatter.h"
#include "serialisation/ExceptionSerialisable.h"
#include "serialisation/GestionDonneesAnnexes.h"
#include "serialisation/Resultat.h"
#include <QIODevice>
#include <algorithm>
#include <cstring>
#include <cstddef>
#include <cstdint>

namespace {

VW_ENUM(TypeFuzz, uint16_t, fzA = 3, fzB, fzC, fzD, fzE, fzF, fzG, fzH, fzI, fzJ);

void LireValeurs(TBinaryFormatter& F)
{
    TMethodesParametreesFormateur* m = F.GetMethodesParametrees();
    const uint8_t options = F.LireByte() & 3;
    m->LireValeur<TypeFuzz>(options);
    m->LireValeur<EnumSet<TypeFuzz>>(options);
    m->LireValeur<bool>(options);
    m->LireValeur<QList<EnumSet<TypeFuzz>>>(options);
    m->LireValeur<std::vector<QString>>(options);
    m->LireValeur<QList<QList<int64_t>>>(options);
    m->LireValeur<TClass>(options);
    F.LireTableauEntiers();
    F.LireTableauCardinaux();
    F.LireSiChaineEgale(QStringLiteral("marqueur"));
    F.LireSiEntierEgal(7);
    F.LireSiOctetsEgaux(QByteArray("\x01\x02", 2));
    TMemoryStream copie;
    F.LireFlux(&copie);
    F.LireGUID();
    F.LireChar();
    F.LireDouble();
}

// A device that reads like a pipe: no size, no going back, nothing after its bytes.
class TTubeMemoire : public QIODevice
{
public:
    explicit TTubeMemoire(const QByteArray& AOctets) : FOctets(AOctets) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* AData, qint64 AMax) override
    {
        const qint64 n = std::min<qint64>(AMax, FOctets.size() - FLus);
        std::memcpy(AData, FOctets.constData() + FLus, size_t(n));
        FLus += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray FOctets;
    qint64 FLus = 0;
};

const QStringConverter::Encoding CEncodages[4] = {QStringConverter::Utf8, QStringConverter::Latin1,
                                                  QStringConverter::Utf16LE, QStringConverter::Utf16BE};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    if (ATaille < 1) return 0;
    const QByteArray octets(reinterpret_cast<const char*>(AData) + 1, qsizetype(ATaille - 1));
    TBytesStream memoire(octets);
    TTubeMemoire source(octets);
    TDeviceStream tube(&source);
    const bool sequentiel = (AData[0] & 0x20) != 0;
    TBinaryFormatter f(CEncodages[AData[0] >> 3 & 3], sequentiel ? static_cast<TStream*>(&tube) : &memoire);
    try {
        switch ((AData[0] & 7) % 6) {
        case 0: f.DeserialiserInterface(TFSTout::Classe()); break;
        case 1: {
            const std::unique_ptr<EExceptionSerialisable> e = DecodeException(octets);
            EncodeException(*e);
            break;
        }
        case 2:
            if (const RefPtr<IResultat> r = f.DeserialiserInterfaceDe<IResultat>(TFSTout::Classe())) {
                MessageCompletResultat(r.Get(), true, QStringLiteral("|"));
                TBinaryFormatter w;
                w.SerialiserInterface(r.Get(), TFSTout::Classe());
                const std::unique_ptr<EResultat> x = r->CreerException();
                EncodeException(*x);
            }
            break;
        case 3:
            if (const auto g = f.DeserialiserInterfaceDe<IGestionDonneesAnnexes>(TFSTout::Classe()))
                if (const auto t = g->LireDonneesAnnexes(&f, 0)) {
                    t->Debuter(nullptr);
                    t->Terminer(true);
                }
            break;
        case 4: LireValeurs(f); break;
        case 5: {
            const std::unique_ptr<TObject, FreeObjectDeleter> o(f.DeserialiserObjet(TFSTout::Classe()));
            break;
        }
        }
    } catch (const std::exception&) {
        // refused data is the expected outcome of most inputs
    }
    return 0;
}
