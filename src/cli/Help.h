// The usage `--help` prints; the manual page says the same at more length.
#pragma once

#include <string_view>

namespace ventrolis::cli {

// Commands and PlanOptionNames in Cli.cpp hold the names that are really accepted, and nothing
// ties this text to them: a command, option or limit changed there must be changed here by hand.
// The same goes for the figures, such as the margin's 0 to 1000, which the refusal in
// ReadPlanOptions repeats, and for the exit statuses of Cli.h. The pieces are adjacent literals
// joined into one string, so each line needs its own \n, and the last one ends the output, as
// RunHelp adds nothing. Being inline, the constant may be included from several sources.
inline constexpr std::string_view HelpText =
    "Utilisation : ventrolis [COMMANDE [ARGUMENT...]]\n"
    "Sans commande, Ventrolis ouvre sa fenêtre. Avec une commande, il répond sur la\n"
    "sortie standard, sans fenêtre ni affichage graphique.\n"
    "\n"
    "Commandes :\n"
    "  -h, --help                 affiche cette aide\n"
    "  -v, --version              affiche la version\n"
    "  --info RÉSEAU              adresse, classe, réseau, masque, masque inverse,\n"
    "                             broadcast, machines, espace d'adressage et zone\n"
    "                             DNS inverse de RÉSEAU\n"
    "  --liste RÉSEAU PRÉFIXE     chaque sous-réseau de longueur PRÉFIXE (26 ou /26)\n"
    "                             de RÉSEAU, en CSV\n"
    "  --plan RÉSEAU BESOIN...    le plan d'adressage (VLSM) de RÉSEAU, en CSV ;\n"
    "                             BESOIN s'écrit NOM=MACHINES ou MACHINES ; ces\n"
    "                             options se placent avant ou après RÉSEAU :\n"
    "      --ordre-saisi          les blocs dans l'ordre des besoins, sans tri\n"
    "      --marge N              N % de machines en plus par besoin (0 à 1000)\n"
    "      --liaisons-31          un /31 pour un besoin de 2 machines (RFC 3021)\n"
    "  --plage DÉBUT-FIN          les blocs CIDR de la plage, un par ligne\n"
    "  --resume [FICHIER...]      le résumé exact des adresses, réseaux et plages\n"
    "                             des fichiers, un bloc CIDR par ligne\n"
    "  --englobant [FICHIER...]   le réseau qui englobe toute la liste, puis le\n"
    "                             nombre d'adresses qu'il ajoute\n"
    "\n"
    "RÉSEAU s'écrit a.b.c.d/n ; une adresse seule vaut un /32, sauf pour --info,\n"
    "où elle prend le masque de sa classe. En IPv6, RÉSEAU s'écrit adresse/n\n"
    "(2001:db8::/48) et une adresse seule vaut un /128 ; --liste y écrit\n"
    "#;Réseau;Première adresse;Dernière adresse, 2^63 lignes au plus.\n"
    "Sans FICHIER, ou avec -, la liste est lue sur l'entrée standard : une\n"
    "adresse, un réseau ou une plage par ligne, IPv4 et IPv6 mêlées (les blocs\n"
    "IPv4 d'abord, un réseau englobant par famille), les lignes vides et celles\n"
    "qui commencent par # ignorées.\n"
    "\n"
    "Exemples :\n"
    "  ventrolis --info 172.16.5.9/20\n"
    "  ventrolis --info fe80::211:22ff:fe33:4455%eth0/64\n"
    "  ventrolis --liste 2001:db8::/48 64 | head\n"
    "\n"
    "Code de retour : 0 si la réponse est donnée, 1 si une valeur est incorrecte\n"
    "ou le travail impossible, 2 si la ligne de commande est incorrecte.\n";

}  // namespace ventrolis::cli
