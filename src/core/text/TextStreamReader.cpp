#include "core/text/TextStreamReader.h"
#include "core/Stream.h"
#include "core/text/Encoding.h"
#include "core/text/FichierTexte.h"

TTextStreamReader::TTextStreamReader(TStream* AStream, TEncoding* AEncodingSiPasBOM)
    : FStream(AStream), FDefaultEncoding(AEncodingSiPasBOM ? AEncodingSiPasBOM : TEncoding::ANSI())
{
    Rembobiner();
}

void TTextStreamReader::Charger()
{
    if (FStrs) return;
    QString contenu;
    LireContenu(*FStream, contenu, FDefaultEncoding);
    auto lignes = std::make_unique<QStringList>();
    qsizetype debut = 0;
    for (qsizetype i = 0; i < contenu.size(); ++i) {
        const QChar c = contenu[i];
        if (c != u'\r' && c != u'\n') continue;
        lignes->append(contenu.mid(debut, i - debut));
        if (c == u'\r' && i + 1 < contenu.size() && contenu[i + 1] == u'\n') ++i;
        debut = i + 1;
    }
    if (debut < contenu.size()) lignes->append(contenu.mid(debut));
    FStrs = std::move(lignes);
}

QString TTextStreamReader::ReadLine()
{
    Charger();
    if (FCurseur >= FStrs->size()) return {};
    return FStrs->at(FCurseur++);
}

bool TTextStreamReader::Eof() const
{
    return FStrs && FCurseur >= FStrs->size();
}

QString TTextStreamReader::LireLigne(int32_t ANumero)
{
    Charger();
    if (ANumero < 0 || ANumero >= FStrs->size()) return {};
    return FStrs->at(ANumero);
}

int32_t TTextStreamReader::GetNbLignes()
{
    Charger();
    return int32_t(FStrs->size());
}

void TTextStreamReader::Rembobiner()
{
    FStream->SetPosition(0);
    FStrs.reset();
    FCurseur = 0;
}
