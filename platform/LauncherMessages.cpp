/*
 * Keeps one table of launcher texts for each supported language and a pointer to the table in use.
 * Selecting a language only moves that pointer, and a lookup reads through it, so a text fetched
 * earlier stays as it was. A message is known by its position alone: the tables must hold their
 * texts in the same order, and launcher::kPleaseWait must stay the index of the waiting notice.
 */
#include "platform/LauncherMessages.h"

namespace {

using Texts = const wchar_t* [launcher::kMessageCount];
// A message written over two lines is one text; the parentheses say the missing comma is meant.

constexpr Texts kEnglish = {
    L"Game installed.\nDo you want to launch it?",
    L"Could not launch the game.\nPlease launch it from Games folder.",
    L"Notice",
    L"Are you sure you want to quit?",
    (L"Could not free the required memory to run the game.\nPlease try closing all running applications and launch "
     L"the game again."),
    L"Do you want to keep your saved data?",
    L"Please wait",
};

constexpr Texts kCzech = {
    L"Hra nainstalována.\nChceš ji spustit?",
    L"Nepodarilo se spustit hru.\nSpust ji z adresáre her.",
    L"Poznámka",
    L"Chceš doopravdy skoncit?",
    L"Uvolnení potrebné pameti se nezdarilo.\nZkus zavrít všechny aplikace a spustit hru znovu.",
    L"Chceš zachovat svá uložená data?",
    L"Please wait",
};

constexpr Texts kGerman = {
    L"Das Spiel ist installiert.\nMöchtest du es jetzt starten?",
    L"Spiel konnte nicht gestartet werden.\nVersuche, es vom Spiele-Ordner aus zu starten.",
    L"Hinweis",
    L"Wirklich beenden?",
    (L"Es gibt nicht genügend freien Speicherplatz für das Spiel.\nBeende bitte alle Anwendungen und starte das Spiel "
     L"erneut."),
    L"Möchtest du deine gespeicherten Daten behalten?",
    L"Bitte warten",
};

constexpr Texts kSpanish = {
    L"Juego instalado.\n¿Quieres ejecutarlo ahora?",
    L"No se pudo ejecutar el juego.\nPor favor ejecutalo desde la carpeta Juegos o Games.",
    L"Advertencia",
    L"¿Estas seguro que quieres salir?",
    (L"No se ha podido liberar el espacio de memoria requerido para ejecutar el juego.\nPor favor, intenta cerrar "
     L"todas las aplicaciones y vuelve a abrir el juego."),
    L"¿Quieres conservar tus datos guardados?",
    L"Aguarde",
};

constexpr Texts kFrench = {
    L"Jeu installé.\nLancer le jeu?",
    L"Impossible de lancer le jeu.\nVeuillez le lancer à partir du dossier Jeux.",
    L"Avertissement",
    L"Etes-vous sûr de vouloir quitter?",
    (L"Impossible de libérer la mémoire requise pour lancer le jeu.\nFermez toutes les applications en cours et "
     L"relancez le jeu."),
    L"Voulez-vous conserver les données sauvegardées?",
    L"Merci de patienter",
};

constexpr Texts kPortuguese = {
    L"Jogo instalado.\nDeseja iniciá-lo?",
    L"Não foi possível iniciar o jogo.\nFavor iniciá-lo da pasta de jogos.",
    L"Aviso",
    L"Tenz a certeza que queres sair?",
    (L"Não foi possivel obter a memória requerida para que o jogo funcione.\nPor favor, tenta fechar todas as "
     L"aplicações e inicia o jogo de novo."),
    L"Queres manter os teus dados guardados?",
    L"Aguarde",
};

// Starts on English, so a lookup made before any language is selected still finds a text.
const Texts* current = &kEnglish;

}  // namespace

// Expects the primary language id alone. A full Windows language id such as 0x0407 would fall to
// the default case, while its low ten bits, 7, choose German.
void selectLauncherLanguage(int primaryLanguage) {
  switch (primaryLanguage) {
    case 5: current = &kCzech; break;
    case 7: current = &kGerman; break;
    case 10: current = &kSpanish; break;
    case 12: current = &kFrench; break;
    case 22: current = &kPortuguese; break;
    // An unlisted id goes back to English even when another language was chosen before.
    default: current = &kEnglish; break;
  }
}

const wchar_t* getLauncherMessage(int index) {
  // Must come before the table is read: indexes 0 to 6 pass, while -1 and 7 are answered here.
  if (index < 0 || index >= launcher::kMessageCount) return L"NULL";
  const wchar_t* text = (*current)[index];
  // A table with fewer texts than kMessageCount still compiles, its remaining entries being null.
  // The caller therefore gets a literal in either case, never a null pointer, and must not free
  // it.
  return text && *text ? text : L"NULL";
}
