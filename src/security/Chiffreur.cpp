#include "security/Chiffreur.h"
#include "security/ErreursChiffrement.h"
#include <cstring>

void IChiffreur::ChiffrerVers(const void* ASource, int32_t ALongueur, char* ADestination)
{
    const int32_t taille = TailleChiffree(ALongueur);
    // a length not known beforehand has no room waiting for it: refused before any work
    if (taille < 0) throw ExceptionEchecChiffrement();
    const QByteArray chiffre = ChiffrerTampon(ASource, ALongueur);
    if (chiffre.size() != taille) throw ExceptionEchecChiffrement();
    std::memcpy(ADestination, chiffre.constData(), size_t(taille));
}

void IChiffreur::ChiffrerPlusieursVers(const TMessageAChiffrer* AMessages, int32_t ANombre)
{
    for (int32_t k = 0; k < ANombre; ++k) ChiffrerVers(AMessages[k].Source, AMessages[k].Longueur, AMessages[k].Destination);
}

QByteArray TChiffreur::Chiffrer(const QByteArray& ASource)
{
    return ChiffrerTampon(ASource.constData(), int32_t(ASource.size()));
}

void TChiffreur::ChiffrerEnPlace(QByteArray& ABloc)
{
    ABloc = ChiffrerTampon(ABloc.constData(), int32_t(ABloc.size()));
}

bool TChiffreur::TryDechiffrerEnPlace(QByteArray& ABloc, qsizetype ADebut)
{
    QByteArray sortie;
    const bool ok = ADebut >= 0 && ADebut <= ABloc.size()
                    && TryDechiffrerTampon(ABloc.constData() + ADebut, int32_t(ABloc.size() - ADebut), sortie);
    ABloc = std::move(sortie);
    return ok;
}

bool TChiffreur::TryDechiffrer(const QByteArray& ASource, QByteArray& ASortie)
{
    ASortie.clear();
    return TryDechiffrerTampon(ASource.constData(), int32_t(ASource.size()), ASortie);
}

QByteArray TChiffreur::DechiffrerTampon(const void* ASource, int32_t ALongueur)
{
    QByteArray sortie;
    if (!TryDechiffrerTampon(ASource, ALongueur, sortie)) throw ExceptionEchecChiffrement();
    return sortie;
}

QByteArray TChiffreur::Dechiffrer(const QByteArray& ASource)
{
    QByteArray sortie;
    if (!TryDechiffrer(ASource, sortie)) throw ExceptionEchecChiffrement();
    return sortie;
}

bool TChiffreur::DechiffrementEgal(const QByteArray& AClair, const QByteArray& AChiffre)
{
    QByteArray dechiffre;
    return TryDechiffrer(AChiffre, dechiffre) && dechiffre == AClair;
}

bool TChiffreur::VerifierDechiffrement(const QByteArray& AClair, const QByteArray& AChiffre)
{
    if (!DechiffrementEgal(AClair, AChiffre)) throw ExceptionEchecChiffrement();
    return true;
}
