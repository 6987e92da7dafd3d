#include "database/base/ChiffrementsDifferes.h"
#include "security/ErreursChiffrement.h"
#include <openssl/crypto.h>
#include <cstring>

namespace {
thread_local TChiffrementsDifferes* GLot = nullptr;
thread_local const TMemoryStream* GFlux = nullptr;
} // namespace

TChiffrementsDifferes::~TChiffrementsDifferes()
{
    try {
        Terminer();
    } catch (...) {
    }
    Abandonner(0);
    if (!FClair.isEmpty()) OPENSSL_cleanse(FClair.data(), size_t(FClair.size()));
}

TChiffrementsDifferes* TChiffrementsDifferes::Courant(const TMemoryStream* AFlux)
{
    return AFlux && AFlux == GFlux ? GLot : nullptr;
}

TChiffrementsDifferes::TOuverture::TOuverture(TChiffrementsDifferes* ALot, const TMemoryStream* AFlux)
    : FLot(GLot), FFlux(GFlux)
{
    GLot = ALot;
    GFlux = AFlux;
}

TChiffrementsDifferes::TOuverture::~TOuverture()
{
    GLot = FLot;
    GFlux = FFlux;
}

void TChiffrementsDifferes::Effacer(qsizetype ADebut, qsizetype AFin)
{
    if (AFin > ADebut) OPENSSL_cleanse(FClair.data() + ADebut, size_t(AFin - ADebut));
}

void TChiffrementsDifferes::Differer(IChiffreur* AChiffreur, const char* AClair, int32_t ALongueur, int32_t ATaille,
                                     int64_t APosition)
{
    if (ALongueur < 0 || ATaille <= ALongueur) throw ExceptionEchecChiffrement();
    if (FClair.size() - FClairUtilise < ALongueur) {
        // a larger room, the old one wiped before it goes
        QByteArray clair(std::max<qsizetype>({FClair.size() * 2, FClairUtilise + ALongueur, 4096}), Qt::Uninitialized);
        if (FClairUtilise > 0) std::memcpy(clair.data(), FClair.constData(), size_t(FClairUtilise));
        if (!FClair.isEmpty()) OPENSSL_cleanse(FClair.data(), size_t(FClair.size()));
        FClair = std::move(clair);
    }
    if (FChiffreurs.empty() || FChiffreurs.back().Get() != AChiffreur) FChiffreurs.emplace_back(AChiffreur);
    FEntrees.push_back({AChiffreur, FClairUtilise, ALongueur, ATaille, APosition, nullptr});
    if (ALongueur > 0) std::memcpy(FClair.data() + FClairUtilise, AClair, size_t(ALongueur));
    FClairUtilise += ALongueur;
}

void TChiffrementsDifferes::Decaler(int32_t ADebut, int64_t ADecalage)
{
    Q_ASSERT(ADebut >= FPlaces);
    for (size_t k = size_t(ADebut); k < FEntrees.size(); ++k) FEntrees[k].Position += ADecalage;
}

void TChiffrementsDifferes::Placer(int32_t ADebut, const QByteArray& AOctets)
{
    if (ADebut >= Nombre()) return;
    char* base = const_cast<char*>(AOctets.constData());   // the block's bytes are in no reader's hands yet
    for (size_t k = size_t(ADebut); k < FEntrees.size(); ++k) {
        TEntree& e = FEntrees[k];
        if (e.Position < 0 || e.Position > AOctets.size() - e.Taille) {
            Abandonner(ADebut);
            throw ExceptionEchecChiffrement();
        }
        e.Destination = base + e.Position;
    }
    // one reference per block, not per record
    if (FBlocs.empty() || FBlocs.back().data_ptr().d_ptr() != const_cast<QByteArray&>(AOctets).data_ptr().d_ptr())
        FBlocs.push_back(AOctets);
    FPlaces = Nombre();
}

void TChiffrementsDifferes::Abandonner(int32_t ADebut)
{
    if (ADebut >= Nombre()) return;
    Effacer(FEntrees[size_t(ADebut)].Clair, FClairUtilise);
    FClairUtilise = FEntrees[size_t(ADebut)].Clair;
    FEntrees.resize(size_t(ADebut));
    FPlaces = std::min(FPlaces, ADebut);
    if (FEntrees.empty()) {
        FChiffreurs.clear();
        FBlocs.clear();
    }
}

void TChiffrementsDifferes::Terminer()
{
    // a command's records are placed before SerialiserCommande returns, and nothing completes
    // a lot while a command is being written
    Q_ASSERT(FPlaces == Nombre());
    // were it ever otherwise, the lot fails rather than drop records without a word
    if (FPlaces != Nombre()) FEchec = true;
    if (FEchec) {
        // the commands handed out since the failure cannot be written either: their clear
        // bytes go now
        Abandonner(0);
        throw ExceptionEchecChiffrement();
    }
    try {
        // one call per run of records of the same cipher
        for (int32_t debut = 0; debut < FPlaces;) {
            IChiffreur* c = FEntrees[size_t(debut)].Chiffreur;
            FMessages.clear();
            int32_t fin = debut;
            for (; fin < FPlaces && FEntrees[size_t(fin)].Chiffreur == c; ++fin) {
                const TEntree& e = FEntrees[size_t(fin)];
                FMessages.push_back({FClair.constData() + e.Clair, e.Longueur, e.Destination});
            }
            c->ChiffrerPlusieursVers(FMessages.data(), int32_t(FMessages.size()));
            debut = fin;
        }
    } catch (...) {
        for (int32_t k = 0; k < FPlaces; ++k) std::memset(FEntrees[size_t(k)].Destination, 0, size_t(FEntrees[size_t(k)].Taille));
        FEchec = true;
    }
    FMessages.clear();
    Abandonner(0);
    if (FEchec) throw ExceptionEchecChiffrement();
}
