# The plan document's commands as a script meets them: each file written
# byte for byte, the blocks a change made on standard output, every fault of a
# file on standard error, statuses 0, 1 and 2, and a failed save that leaves
# the old file as it was and no temporary file beside it.
# Run with -DPROGRAM=<ventrolis> -DDATA=<tests/data> -DWORK=<scratch folder>.
cmake_minimum_required(VERSION 3.22)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/plans")
include(${CMAKE_CURRENT_LIST_DIR}/cli_run.cmake)
set(plans "${WORK}/plans")
set(header "Niveau;Réseau;Préfixe;Nom;État;VLAN;Passerelle;DHCP;Réservées;Première adresse;Dernière adresse;Adresses;Note\n")
set(try "Essayez « ventrolis --help ».\n")

function(expect_file path text)
  file(READ "${path}" got)
  if(NOT got STREQUAL "${text}")
    fail("${path} holds\n${got}\nexpected\n${text}")
  endif()
endfunction()

function(expect_no_temporary_file)
  file(GLOB left "${plans}/.*")
  if(left)
    fail("temporary files left: ${left}")
  endif()
endfunction()

# A new document, then needs allocated into it: the file in its stable form.
run(nouveau 0 "" DIR "${plans}" ARGS --nouveau lyon.vplan 10.20.0.0/16 2001:db8::/48 --titre "Site de Lyon")
expect_text(nouveau "${header}0;10.20.0.0;/16;;En service;;;;;10.20.0.0;10.20.255.255;65536;
0;2001:db8::;/48;;En service;;;;;2001:db8::;2001:db8:0:ffff:ffff:ffff:ffff:ffff;1208925819614629174706176;
")
run(nouveau_exists 1 "ventrolis : lyon.vplan existe déjà\n" DIR "${plans}" ARGS --nouveau lyon.vplan 10.0.0.0/8)
run(nouveau_overlap 1 "ventrolis : 10.0.0.0/16 chevauche 10.0.0.0/8\n" DIR "${plans}"
    ARGS --nouveau autre.vplan 10.0.0.0/8 10.0.0.0/16)
run(nouveau_host_bits 1 "ventrolis : 10.0.0.1/8 a des bits d'hôte (le bloc est 10.0.0.0/8).\n" DIR "${plans}"
    ARGS --nouveau autre.vplan 10.0.0.1/8)
if(EXISTS "${plans}/autre.vplan")
  fail("a refused --nouveau wrote its file")
endif()

run(allouer 0 "" DIR "${plans}" ARGS --allouer lyon.vplan LAN=50 DMZ=20 10)
expect_text(allouer "${header}1;10.20.0.0;/26;LAN;En service;;;;;10.20.0.0;10.20.0.63;64;
1;10.20.0.64;/27;DMZ;En service;;;;;10.20.0.64;10.20.0.95;32;
1;10.20.0.96;/28;Segment 3;En service;;;;;10.20.0.96;10.20.0.111;16;
")
run(allouer6 0 "" DIR "${plans}" ARGS --allouer lyon.vplan --json --dans 2001:db8::/48 Wifi=12 R1=lien)
expect_text(allouer6 [=[{"commande": "allouer", "lignes": [{"niveau": 1, "reseau": "2001:db8::", "prefixe": 60, "nom": "Wifi", "etat": "En service", "premiere_adresse": "2001:db8::", "derniere_adresse": "2001:db8:0:f:ffff:ffff:ffff:ffff", "adresses": "295147905179352825856"}, {"niveau": 1, "reseau": "2001:db8:0:10::", "prefixe": 64, "nom": "R1", "etat": "En service", "premiere_adresse": "2001:db8:0:10::", "derniere_adresse": "2001:db8:0:10:ffff:ffff:ffff:ffff", "adresses": "18446744073709551616"}]}
]=])
expect_file("${plans}/lyon.vplan" [=[{
  "format": "ventrolis-plan",
  "version": 1,
  "titre": "Site de Lyon",
  "reseaux": [
    {
      "prefixe": "10.20.0.0/16",
      "blocs": [
        {
          "prefixe": "10.20.0.0/26",
          "nom": "LAN"
        },
        {
          "prefixe": "10.20.0.64/27",
          "nom": "DMZ"
        },
        {
          "prefixe": "10.20.0.96/28",
          "nom": "Segment 3"
        }
      ]
    },
    {
      "prefixe": "2001:db8::/48",
      "blocs": [
        {
          "prefixe": "2001:db8::/60",
          "nom": "Wifi"
        },
        {
          "prefixe": "2001:db8:0:10::/64",
          "nom": "R1"
        }
      ]
    }
  ]
}
]=])

# A refused change leaves the file byte for byte.
file(READ "${plans}/lyon.vplan" before)
run(allouer_full 1
    "ventrolis : pas de place pour X (100000 machines, un /15) dans 10.20.0.0/16 : le plus grand bloc libre est un /17\n"
    DIR "${plans}" ARGS --allouer lyon.vplan A=100 X=100000)
run(allouer_json_refused 1
    "{\"erreur\": \"pas de place pour X (100000 machines, un /15) dans 10.20.0.0/16 : le plus grand bloc libre est un /17\", \"code\": 1}\n"
    DIR "${plans}" ARGS --allouer lyon.vplan X=100000 --json)
run(allouer_nibbles 1 "ventrolis : --sans-quartets ne vaut que pour un réseau IPv6.\n" DIR "${plans}"
    ARGS --allouer lyon.vplan --sans-quartets A=1)
run(allouer_margin6 1
    "ventrolis : --marge ne vaut que pour un réseau IPv4 : un besoin IPv6 compte des sous-réseaux /64, pas des machines.\n"
    DIR "${plans}" ARGS --allouer lyon.vplan --dans 2001:db8::/48 --marge 10 A=1)
run(allouer_elsewhere 1 "ventrolis : 10.99.0.0/16 n'est pas un bloc du plan\n" DIR "${plans}"
    ARGS --allouer lyon.vplan --dans 10.99.0.0/16 A=1)
run(decouper_limit 1 "ventrolis : découper 2001:db8::/48 en /65 ferait 131 072 blocs (65 536 au plus à la fois)\n"
    DIR "${plans}" ARGS --decouper lyon.vplan 2001:db8::/48 /65)
run(decouper_container 1 "ventrolis : 10.20.0.0/16 contient déjà des blocs : seul un bloc sans enfants se découpe\n"
    DIR "${plans}" ARGS --decouper lyon.vplan 10.20.0.0/16)
expect_file("${plans}/lyon.vplan" "${before}")

# Split, join, remove and the free space.
run(decouper_libre 0 "" DIR "${plans}" ARGS --decouper lyon.vplan 10.20.1.0/24 /26)
expect_text(decouper_libre "${header}1;10.20.1.0;/26;;En service;;;;;10.20.1.0;10.20.1.63;64;
1;10.20.1.64;/26;;En service;;;;;10.20.1.64;10.20.1.127;64;
1;10.20.1.128;/26;;En service;;;;;10.20.1.128;10.20.1.191;64;
1;10.20.1.192;/26;;En service;;;;;10.20.1.192;10.20.1.255;64;
")
run(decouper_nibble 0 "" DIR "${plans}" ARGS --decouper lyon.vplan 2001:db8::/60)
file(READ "${WORK}/decouper_nibble.out" nibbles)
string(REGEX MATCHALL "\n" nibble_lines "${nibbles}")
list(LENGTH nibble_lines nibble_count)
string(FIND "${nibbles}" "${header}2;2001:db8::;/64;;En service;;;;;2001:db8::;2001:db8::ffff:ffff:ffff:ffff;18446744073709551616;\n" first_nibble)
if(NOT nibble_count EQUAL 17 OR NOT first_nibble EQUAL 0)
  fail("a /60 splits into sixteen /64s by default:\n${nibbles}")
endif()
run(fusionner_named 1
    "ventrolis : les blocs à fusionner diffèrent : nom : « LAN » (10.20.0.0/26), « DMZ » (10.20.0.64/27), « Segment 3 » (10.20.0.96/28) ; --garder BLOC choisit le bloc dont les valeurs restent\n"
    DIR "${plans}" ARGS --fusionner lyon.vplan 10.20.0.0/26 10.20.0.64/27 10.20.0.96/28)
run(fusionner 0 "" DIR "${plans}" ARGS --fusionner lyon.vplan 10.20.0.0/26 10.20.0.64/27 10.20.0.96/28 --garder 10.20.0.0/26)
expect_text(fusionner "${header}1;10.20.0.0;/25;LAN;En service;;;;;10.20.0.0;10.20.0.127;128;\n")
run(supprimer 0 "" DIR "${plans}" ARGS --supprimer lyon.vplan 10.20.1.64/26)
expect_text(supprimer "${header}1;10.20.1.64;/26;(libre);;;;;;10.20.1.64;10.20.1.127;64;\n")
run(libres 0 "" DIR "${plans}" ARGS --libres lyon.vplan)
expect_text(libres "10.20.0.128/25
10.20.1.64/26
10.20.2.0/23
10.20.4.0/22
10.20.8.0/21
10.20.16.0/20
10.20.32.0/19
10.20.64.0/18
10.20.128.0/17
")
run(libres_counted 0 "" DIR "${plans}" ARGS --libres lyon.vplan 10.20.0.0/16 /21)
expect_text(libres_counted "# 31 blocs /21\n10.20.8.0/21\n10.20.16.0/21\n10.20.24.0/21\n10.20.32.0/21\n10.20.40.0/21
10.20.48.0/21\n10.20.56.0/21\n10.20.64.0/21\n10.20.72.0/21\n10.20.80.0/21\n10.20.88.0/21\n10.20.96.0/21\n10.20.104.0/21
10.20.112.0/21\n10.20.120.0/21\n10.20.128.0/21\n10.20.136.0/21\n10.20.144.0/21\n10.20.152.0/21\n10.20.160.0/21
10.20.168.0/21\n10.20.176.0/21\n10.20.184.0/21\n10.20.192.0/21\n10.20.200.0/21\n10.20.208.0/21\n10.20.216.0/21
10.20.224.0/21\n10.20.232.0/21\n10.20.240.0/21\n10.20.248.0/21\n")
run(libres_json 0 "" DIR "${plans}" ARGS --libres lyon.vplan 2001:db8::/48 /128 --json)
file(READ "${WORK}/libres_json.out" free_json)
if(NOT free_json MATCHES "^{\"commande\": \"libres\", \"bloc\": \"2001:db8::/48\", \"nombre\": \"1208612224965376112328704\", \"prefixe\": 128, \"blocs\": \\[\"2001:db8:0:11::/128\", \"2001:db8:0:11::1/128\"")
  string(SUBSTRING "${free_json}" 0 200 start)
  fail("--libres /128 of a /48 less seventeen /64s counts exactly: ${start}")
endif()

run(ouvrir 0 "" DIR "${plans}" ARGS --ouvrir lyon.vplan)
file(READ "${WORK}/ouvrir.out" open_rows)
string(FIND "${open_rows}" "${header}0;10.20.0.0;/16;;En service;;;;;10.20.0.0;10.20.255.255;65536;
1;10.20.0.0;/25;LAN;En service;;;;;10.20.0.0;10.20.0.127;128;
1;10.20.0.128;/25;(libre);;;;;;10.20.0.128;10.20.0.255;128;
1;10.20.1.0;/26;;En service;;;;;10.20.1.0;10.20.1.63;64;
1;10.20.1.64;/26;(libre);;;;;;10.20.1.64;10.20.1.127;64;
" at)
string(FIND "${open_rows}" "
1;2001:db8::;/60;Wifi;En service;;;;;2001:db8::;2001:db8:0:f:ffff:ffff:ffff:ffff;295147905179352825856;
2;2001:db8::;/64;;En service;;;;;2001:db8::;2001:db8::ffff:ffff:ffff:ffff;18446744073709551616;
" at6)
if(NOT at EQUAL 0 OR at6 EQUAL -1)
  fail("--ouvrir: a root, its children and its free space in address order:\n${open_rows}")
endif()

# Names and notes as CSV fields: quoted where they hold ; or ", line breaks as \n.
file(WRITE "${plans}/champs.vplan" [=[{"format": "ventrolis-plan", "version": 1, "reseaux": [
{"prefixe": "192.0.2.0/24", "nom": "LAN \"A\"; B", "vlan": 10, "passerelle": "192.0.2.1",
 "dhcp": [["192.0.2.100", "192.0.2.199"], ["192.0.2.50", "192.0.2.50"]], "reservees": [["192.0.2.2", "192.0.2.9"]],
 "note": "ligne 1\nligne 2", "etat": "reserve"}]}]=])
run(ouvrir_champs 0 "" DIR "${plans}" ARGS --ouvrir champs.vplan)
expect_text(ouvrir_champs "${header}0;192.0.2.0;/24;\"LAN \"\"A\"\"; B\";Réservé;10;192.0.2.1;192.0.2.50-192.0.2.50, 192.0.2.100-192.0.2.199;192.0.2.2-192.0.2.9;192.0.2.0;192.0.2.255;256;ligne 1\\nligne 2\n")
run(ouvrir_champs_json 0 "" DIR "${plans}" ARGS --ouvrir --json champs.vplan)
expect_text(ouvrir_champs_json [=[{"commande": "ouvrir", "lignes": [{"niveau": 0, "reseau": "192.0.2.0", "prefixe": 24, "nom": "LAN \"A\"; B", "etat": "Réservé", "vlan": 10, "passerelle": "192.0.2.1", "dhcp": ["192.0.2.50-192.0.2.50", "192.0.2.100-192.0.2.199"], "reservees": ["192.0.2.2-192.0.2.9"], "premiere_adresse": "192.0.2.0", "derniere_adresse": "192.0.2.255", "adresses": "256", "note": "ligne 1\nligne 2"}]}
]=])

# The plan's result saved as a document.
run(plan_enregistrer 0 "" DIR "${plans}" ARGS --plan 192.168.0.0/24 LAN=50 DMZ=20 --enregistrer site.vplan)
expect_text(plan_enregistrer "${header}0;192.168.0.0;/24;;En service;;;;;192.168.0.0;192.168.0.255;256;
1;192.168.0.0;/26;LAN;En service;;;;;192.168.0.0;192.168.0.63;64;
1;192.168.0.64;/27;DMZ;En service;;;;;192.168.0.64;192.168.0.95;32;
1;192.168.0.96;/27;(libre);;;;;;192.168.0.96;192.168.0.127;32;
1;192.168.0.128;/25;(libre);;;;;;192.168.0.128;192.168.0.255;128;
")
run(plan_enregistrer_exists 1 "ventrolis : site.vplan existe déjà\n" DIR "${plans}"
    ARGS --plan 192.168.0.0/24 LAN=50 --enregistrer site.vplan)
run(plan_enregistrer6 0 "" DIR "${plans}" ARGS --plan 2001:db8:0:100::/56 Wifi=12 --sans-quartets --enregistrer site6.vplan)
run(verifier_saved 0 "" DIR "${plans}" ARGS --verifier site.vplan site6.vplan lyon.vplan)

# Every fault of every file on standard error, nothing on standard output.
file(WRITE "${plans}/faux.vplan" "{\"format\": \"ventrolis-plan\", \"version\": 1, \"reseaux\": [
{\"prefixe\": \"10.0.0.0/16\", \"vlan\": 10, \"blocs\": [
  {\"prefixe\": \"10.0.1.0/23\"},
  {\"prefixe\": \"10.0.4.0/24\", \"nom\": \"\\u001b]0;pwned\\u0007\", \"vlan\": 10},
  {\"prefixe\": \"10.0.8.0/24\", \"passerelle\": \"10.0.8.255\"}]}]}")
file(WRITE "${plans}/avertissement.vplan" "{\"format\": \"ventrolis-plan\", \"version\": 1, \"reseaux\": [
{\"prefixe\": \"10.0.0.0/24\", \"vlan\": 7},
{\"prefixe\": \"10.0.1.0/24\", \"vlan\": 7}]}")
file(WRITE "${plans}/tronque.vplan" "{\"format\": \"ventrolis-plan\", \"version\": 1, \"reseaux\": [{\"prefixe\": ")
set(faults "ventrolis : faux.vplan : ligne 3, reseaux[0].blocs[0].prefixe : 10.0.1.0/23 a des bits d'hôte (le bloc est 10.0.0.0/23)
ventrolis : faux.vplan : ligne 4, reseaux[0].blocs[1].nom : caractère de contrôle U+001B dans le nom
ventrolis : faux.vplan : ligne 4, reseaux[0].blocs[1].vlan : le VLAN 10 sert aussi à 10.0.0.0/16
ventrolis : faux.vplan : ligne 5, reseaux[0].blocs[2].passerelle : la passerelle ne peut pas être l'adresse de broadcast
")
run(verifier 1 "${faults}ventrolis : avertissement.vplan : ligne 3, reseaux[1].vlan : le VLAN 7 sert aussi à 10.0.0.0/24
ventrolis : tronque.vplan : ligne 1, colonne 68 : ce n'est pas du JSON valide (le texte s'arrête avant la fin du JSON)
ventrolis : absent.vplan : fichier introuvable
" DIR "${plans}" ARGS --verifier faux.vplan avertissement.vplan tronque.vplan absent.vplan)
run(verifier_warning_only 0 "ventrolis : avertissement.vplan : ligne 3, reseaux[1].vlan : le VLAN 7 sert aussi à 10.0.0.0/24\n"
    DIR "${plans}" ARGS --verifier avertissement.vplan)
run(ouvrir_faux 1 "${faults}" DIR "${plans}" ARGS --ouvrir faux.vplan)
run(verifier_json 1 [=[{"fichier": "tronque.vplan", "ligne": 1, "colonne": 68, "erreur": "ce n'est pas du JSON valide (le texte s'arrête avant la fin du JSON)", "code": 1}
]=] DIR "${plans}" ARGS --verifier --json tronque.vplan)
# A file's name is outside input too.
string(ASCII 27 escape)
file(WRITE "${plans}/${escape}[2Jnom.vplan" "[]")
run(verifier_name 1 "ventrolis : \\x1B[2Jnom.vplan : ligne 1 : ce n'est pas un plan Ventrolis (il manque \"format\": \"ventrolis-plan\")\n"
    DIR "${plans}" ARGS --verifier "${escape}[2Jnom.vplan")

# The command line itself.
run(ouvrir_missing 2 "ventrolis : --ouvrir attend un fichier.\n${try}" ARGS --ouvrir)
run(ouvrir_missing_json 2 "{\"erreur\": \"--ouvrir attend un fichier.\", \"code\": 2}\n" ARGS --ouvrir --json)
run(ouvrir_option 2 "ventrolis : option inconnue : « --dans ».\n${try}" ARGS --ouvrir --dans x plan.vplan)
run(fusionner_one 2 "ventrolis : --fusionner attend un fichier et au moins deux blocs.\n${try}" ARGS --fusionner p.vplan 10.0.0.0/8)
run(supprimer_extra 2 "ventrolis : argument en trop : « 10.0.1.0/24 ».\n${try}"
    ARGS --supprimer p.vplan 10.0.0.0/24 10.0.1.0/24)
run(decouper_length 1 "ventrolis : longueur « /200 » : elle s'écrit /L, de /0 à /128.\n" ARGS --decouper p.vplan 10.0.0.0/8 /200)

# A save that cannot be made leaves the old file and no temporary file.
file(COPY_FILE "${plans}/lyon.vplan" "${plans}/garde.vplan")
execute_process(COMMAND chmod 640 "${plans}/garde.vplan")
run(permissions 0 "" DIR "${plans}" ARGS --allouer garde.vplan A=10)
execute_process(COMMAND stat -c %a "${plans}/garde.vplan" OUTPUT_VARIABLE mode OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT mode STREQUAL "640")
  fail("a saved file keeps its permissions: ${mode}, expected 640")
endif()
execute_process(COMMAND chmod 644 "${plans}/garde.vplan")
file(READ "${plans}/garde.vplan" before)
find_program(PRLIMIT prlimit)
if(PRLIMIT)
  execute_process(COMMAND ${NO_DISPLAY} ${PRLIMIT} --fsize=100 ${PROGRAM} --allouer garde.vplan B=10
                  WORKING_DIRECTORY "${plans}" RESULT_VARIABLE got ERROR_VARIABLE err OUTPUT_VARIABLE out)
  if(NOT got EQUAL 1 OR NOT err STREQUAL
     "ventrolis : garde.vplan : enregistrement impossible (fichier trop grand pour le système) ; le fichier reste tel qu'il était\n"
     OR NOT out STREQUAL "")
    fail("a write past the disk's room: status ${got}, standard error ${err}, standard output ${out}")
  endif()
  expect_file("${plans}/garde.vplan" "${before}")
  expect_no_temporary_file()
endif()
# Root writes in any folder: the read-only folder is tried as nobody.
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
find_program(SETPRIV setpriv)
set(as_user)
if(uid STREQUAL "0" AND SETPRIV)
  set(as_user ${SETPRIV} --reuid=65534 --regid=65534 --clear-groups)
endif()
if(NOT uid STREQUAL "0" OR SETPRIV)
  execute_process(COMMAND chmod 555 "${plans}")
  execute_process(COMMAND ${NO_DISPLAY} ${as_user} ${PROGRAM} --allouer garde.vplan B=10 WORKING_DIRECTORY "${plans}"
                  RESULT_VARIABLE got ERROR_VARIABLE err OUTPUT_VARIABLE out)
  execute_process(COMMAND chmod 755 "${plans}")
  if(NOT got EQUAL 1 OR NOT err STREQUAL
     "ventrolis : garde.vplan : enregistrement impossible (accès refusé) ; le fichier reste tel qu'il était\n")
    fail("a read-only folder: status ${got}, standard error ${err}")
  endif()
  expect_file("${plans}/garde.vplan" "${before}")
  expect_no_temporary_file()
endif()
run(vanished 1 "ventrolis : disparu.vplan : fichier introuvable\n" DIR "${plans}" ARGS --allouer disparu.vplan A=10)
expect_no_temporary_file()

# A file past the size limit is refused by its size, before a byte is read.
execute_process(COMMAND truncate -s 2G "${plans}/enorme.vplan" RESULT_VARIABLE truncated)
if(truncated EQUAL 0)
  run(huge 1 "ventrolis : enorme.vplan : le fichier dépasse 256 Mio\n" DIR "${plans}" TIMEOUT 10
      ARGS --verifier enorme.vplan)
  file(REMOVE "${plans}/enorme.vplan")
endif()

# Every key the document commands write in JSON is in the manual page.
file(READ "${MANPAGE}" man)
set(json_answers)
foreach(answer allouer6 libres_json ouvrir_champs_json verifier_json)
  file(READ "${WORK}/${answer}.out" text)
  string(APPEND json_answers "${text}")
endforeach()
# --verifier writes its objects on standard error.
string(APPEND json_answers [=[{"fichier": "", "ligne": 1, "colonne": 1, "chemin": "", "erreur": "", "avertissement": "", "code": 1, "autres": 1}]=])
string(REGEX MATCHALL "\"[a-z_]+\": " keys "${json_answers}")
list(REMOVE_DUPLICATES keys)
foreach(key ${keys})
  string(REGEX REPLACE "\"([a-z_]+)\": " "\\1" key "${key}")
  string(FIND "${man}" "\\fB${key}\\fR" at)
  if(at EQUAL -1)
    fail("the manual page does not name the JSON key ${key}")
  endif()
endforeach()
