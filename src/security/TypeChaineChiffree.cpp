#include "security/TypeChaineChiffree.h"
#include "core/Exception.h"
#include "core/text/Comparaisons.h"
#include "core/text/UtilitairesChaines.h"
#include "security/ErreursChiffrement.h"
#include <QRandomGenerator>
#include <cstring>

VW_RESOURCESTRING(SAppelHorsDePropos, "Appel hors de propos");

namespace {

constexpr int32_t TailleAlea = 4;

} // namespace

RefPtr<IChiffreur> TFournisseurChiffreurNormale::GetChiffreurSensible(bool)
{
    throw Exception(LoadResString(SAppelHorsDePropos));
}

QByteArray ChiffrerTexteAvecChiffreur(const QString& ATexte, IChiffreur* AChiffreur)
{
    const QString texte = RognerChaine(ATexte);
    if (texte.isEmpty()) return {};
    const uint32_t alea = QRandomGenerator::global()->generate();
    QByteArray clair(reinterpret_cast<const char*>(&alea), TailleAlea);
    clair += texte.toUtf8();
    return AChiffreur->Chiffrer(clair);
}

QString DechiffrerTexteAvecChiffreur(const QByteArray& AOctets, IChiffreur* AChiffreur)
{
    if (AOctets.isEmpty()) return {};
    // Lists read, show and sort many texts: each is deciphered into the thread's work room,
    // wiped once its text is taken, rather than into an array of its own. A block that does not
    // decipher so is given to Dechiffrer, which raises what the cipher raises.
    thread_local QByteArray travail;
    struct TEffacement
    {
        QByteArray& Clair;
        ~TEffacement()
        {
            // room the cipher left shared with another holder is not ours to wipe: let go
            auto& d = Clair.data_ptr();
            if (!Clair.isDetached() || !d.isMutable()) Clair = QByteArray();
            else if (d.constAllocatedCapacity() > 0)
                explicit_bzero(d.data() - d.freeSpaceAtBegin(), size_t(d.constAllocatedCapacity()));
        }
    } effacement{travail};
    const QByteArray* clair = &travail;
    QByteArray propre;
    if (!AChiffreur->TryDechiffrerTampon(AOctets.constData(), int32_t(AOctets.size()), travail)) {
        propre = AChiffreur->Dechiffrer(AOctets);
        clair = &propre;
    }
    if (clair->size() < TailleAlea) throw ExceptionEchecChiffrement();
    return QString::fromUtf8(clair->constData() + TailleAlea, clair->size() - TailleAlea);
}

int32_t ComparerTextesChiffres(const QByteArray& A, const QByteArray& B, IChiffreur* AChiffreur)
{
    if (A.constData() == B.constData() && A.size() == B.size()) return 0;   // the same array
    int32_t r = 0;
    ComparerChainesSansCasse(DechiffrerTexteAvecChiffreur(A, AChiffreur), DechiffrerTexteAvecChiffreur(B, AChiffreur), r);
    return r;
}
