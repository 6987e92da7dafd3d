#include "security/ChiffreurAESSerialisable.h"
#include "core/Exception.h"
#include "core/text/Codages.h"
#include "security/Brouilleur.h"
#include "security/CleReglable.h"
#include "security/ConstantesSecurite.h"
#include "security/ErreursChiffrement.h"
#include "security/FabriqueChiffreurs.h"
#include <mutex>
#include <openssl/crypto.h>

namespace {

QByteArray Demasquer(const QByteArray& AOctets)
{
    QByteArray o = AOctets;
    for (char& c : o) c = char(uint8_t(c) ^ ConstantesSecurite::MasqueCleSerialisee);
    return o;
}

void Effacer(QByteArray& AOctets)
{
    if (!AOctets.isEmpty()) OPENSSL_cleanse(AOctets.data(), size_t(AOctets.size()));
}

constinit TCleReglable GCleConnexion(ConstantesSecurite::CleConnexionDefaut);

} // namespace

void TChiffreurAESSerialisable::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    TObjetSerialisable::Serialiser(AFormateur, AFormat);
    AFormateur->EcrireBytes(FCleStockee);
    AFormateur->EcrireBytes(FVecteurStocke);
}

void TChiffreurAESSerialisable::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    TObjetSerialisable::Deserialiser(AFormateur, AFormat);
    FChiffreurInterne = nullptr;
    FCleStockee = AFormateur->LireBytes();
    FVecteurStocke = AFormateur->LireBytes();
    QByteArray cle = Demasquer(FCleStockee);
    QByteArray vecteur = Demasquer(FVecteurStocke);
    try {
        FChiffreurInterne = CreerChiffreurAESCBC(cle, vecteur);
    } catch (...) {
        Effacer(cle);
        Effacer(vecteur);
        throw;
    }
    Effacer(cle);
    Effacer(vecteur);
}

RefPtr<IChiffreur> TChiffreurAESSerialisable::Dupliquer()
{
    return FChiffreurInterne ? FChiffreurInterne->Dupliquer() : RefPtr<IChiffreur>();
}

IChiffreur* TChiffreurAESSerialisable::Interne() const
{
    if (!FChiffreurInterne) throw ExceptionEchecChiffrement();
    return FChiffreurInterne.Get();
}

QByteArray TChiffreurAESSerialisable::ChiffrerTampon(const void* ASource, int32_t ALongueur)
{
    return Interne()->ChiffrerTampon(ASource, ALongueur);
}

QByteArray TChiffreurAESSerialisable::Chiffrer(const QByteArray& ASource)
{
    return Interne()->Chiffrer(ASource);
}

void TChiffreurAESSerialisable::ChiffrerEnPlace(QByteArray& ABloc)
{
    Interne()->ChiffrerEnPlace(ABloc);
}

int32_t TChiffreurAESSerialisable::TailleChiffree(int32_t ALongueur)
{
    return FChiffreurInterne ? FChiffreurInterne->TailleChiffree(ALongueur) : -1;
}

void TChiffreurAESSerialisable::ChiffrerVers(const void* ASource, int32_t ALongueur, char* ADestination)
{
    Interne()->ChiffrerVers(ASource, ALongueur, ADestination);
}

void TChiffreurAESSerialisable::ChiffrerPlusieursVers(const TMessageAChiffrer* AMessages, int32_t ANombre)
{
    Interne()->ChiffrerPlusieursVers(AMessages, ANombre);
}

bool TChiffreurAESSerialisable::PeutDechiffrer()
{
    return FChiffreurInterne && FChiffreurInterne->PeutDechiffrer();
}

bool TChiffreurAESSerialisable::TryDechiffrerTampon(const void* ASource, int32_t ALongueur, QByteArray& ASortie)
{
    // the output is left to the cipher, which may use its room again
    if (!FChiffreurInterne) {
        ASortie.clear();
        return false;
    }
    return FChiffreurInterne->TryDechiffrerTampon(ASource, ALongueur, ASortie);
}

bool TChiffreurAESSerialisable::TryDechiffrer(const QByteArray& ASource, QByteArray& ASortie)
{
    ASortie.clear();
    return FChiffreurInterne && FChiffreurInterne->TryDechiffrer(ASource, ASortie);
}

bool TChiffreurAESSerialisable::TryDechiffrerEnPlace(QByteArray& ABloc, qsizetype ADebut)
{
    if (!FChiffreurInterne) {
        ABloc.clear();
        return false;
    }
    return FChiffreurInterne->TryDechiffrerEnPlace(ABloc, ADebut);
}

QByteArray TChiffreurAESSerialisable::DechiffrerTampon(const void* ASource, int32_t ALongueur)
{
    return Interne()->DechiffrerTampon(ASource, ALongueur);
}

QByteArray TChiffreurAESSerialisable::Dechiffrer(const QByteArray& ASource)
{
    return Interne()->Dechiffrer(ASource);
}

bool TChiffreurAESSerialisable::DechiffrementEgal(const QByteArray& AClair, const QByteArray& AChiffre)
{
    return FChiffreurInterne && FChiffreurInterne->DechiffrementEgal(AClair, AChiffre);
}

bool TChiffreurAESSerialisable::VerifierDechiffrement(const QByteArray& AClair, const QByteArray& AChiffre)
{
    return Interne()->VerifierDechiffrement(AClair, AChiffre);
}

QByteArray CleConnexion()
{
    return GCleConnexion.Valeur();
}

void DefinirCleConnexion(const QByteArray& ACle)
{
    GCleConnexion.Definir(ACle);
}

QString CleConnexionStockee()
{
    return GCleConnexion.Stockee();
}

void AffecterCleConnexionStockee(const QString& AValeur)
{
    GCleConnexion.AffecterStockee(AValeur);
}

RefPtr<IChiffreur> CreerChiffreurConnexion()
{
    return CreerChiffreurAESCBC(CleConnexion(), {});
}

RefPtr<IChiffreur> CreerChiffreurAESDepuisCle(const QByteArray& ACle)
{
    if (ACle.isEmpty()) return {};
    return CreerChiffreurAESDepuisSecret(ACle);
}

void DeclarerClassesSecurite()
{
    TChiffreurAESSerialisable::DeclarerMetaInfoClasse();
}
