// Peer-check tool for the JSON utilities: prints, one per line, the text ToStr writes for a few
// objects built with the utilities, for Python's json to read back.
#include "network/JSONUtilitaire.h"
#include <iostream>

int main()
{
    const auto ligne = [](const TJsonValeur& AObjet) { std::cout << TJSONUtilitaire::ToStr(AObjet).toStdString() << '\n'; };
    ligne(TJSONUtilitaire::CreerObjet(0, QStringLiteral("x"), -1));
    ligne(TJSONUtilitaire::CreerObjet(7, QStringLiteral("libellé"), 3));
    TJsonValeur o = TJsonValeur::object();
    TJSONUtilitaire::AddPair(o, QStringLiteral(" a.b "), TJsonValeur("x"));
    TJSONUtilitaire::AddPair(o, QStringLiteral("a.b"), TJsonValeur("y"));
    ligne(o);
    TJsonValeur s = TJsonValeur::object();
    TJSONUtilitaire::SetString(s, QStringLiteral("a"), QStringLiteral("texte"));
    TJSONUtilitaire::SetCardinal(s, QStringLiteral("z"), 4294967295u);
    TJSONUtilitaire::AddPair(s, QStringLiteral("a.b"), TJsonValeur(1));
    ligne(s);
    TJsonValeur t = TJsonValeur::object();
    const char16_t difficile[] = u"guillemet \" barre \\ ligne\r\nfin\ttab \u0001 \u00e9\u4e2d \U0001F600 \u2028";
    for (const char* nom : {"Z", "A", "M", "b", "a"}) TJSONUtilitaire::SetString(t, QString::fromLatin1(nom), QString::fromUtf16(difficile));
    ligne(t);
    return 0;
}
