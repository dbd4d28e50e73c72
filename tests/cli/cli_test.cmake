# The command line as a script meets it: exact bytes on standard output, the
# exit status, the lines on standard error, and no display in the environment.
# Run with -DPROGRAM=<ventrolis> -DDATA=<tests/data> -DWORK=<scratch folder>
# -DVERSION=<x.y.z> -DMANPAGE=<ventrolis.1> -DLISTE_CSV=<the window's export>.
cmake_minimum_required(VERSION 3.22)
set(failures 0)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
include(${CMAKE_CURRENT_LIST_DIR}/cli_run.cmake)

# The output holds this whole line.
function(expect_line name line)
  file(READ "${WORK}/${name}.out" got)
  string(FIND "\n${got}" "\n${line}\n" at)
  if(at EQUAL -1)
    fail("${name}: no line « ${line} » in:\n${got}")
  endif()
endfunction()

set(try "Essayez « ventrolis --help ».\n")

# Answers.
run(version 0 "" ARGS --version)
expect_text(version "Ventrolis ${VERSION}\n")
run(version_short 0 "" ARGS -v)
expect_text(version_short "Ventrolis ${VERSION}\n")
run(help 0 "" ARGS --help)
run(help_short 0 "" ARGS -h)
expect_output(help_short "${WORK}/help.out")

# A /31 is a link of two hosts and a /32 one host, neither with a broadcast
# address; a multicast group has no host at all.
foreach(case "info-172.16.5.9-20;172.16.5.9/20" "info-10.0.0.1;10.0.0.1" "info-192.0.0.9-31;192.0.0.9/31"
             "info-172.16.5.9-32;172.16.5.9/32" "info-224.1.2.3;224.1.2.3" "info-0.0.0.0-0;0.0.0.0/0"
             "info-255.255.255.255;255.255.255.255")
  list(GET case 0 name)
  list(GET case 1 argument)
  run(${name} 0 "" ARGS --info ${argument})
  expect_output(${name} "${DATA}/cli/${name}.out")
endforeach()

# The address space names the block of the address; a network larger than
# that block is told so, and /0 is the whole space, in both families.
foreach(case "10.0.0.0/7|Privé (RFC 1918) ; le réseau 10.0.0.0/7 dépasse ce bloc (10.0.0.0/8)"
             "192.168.0.0/15|Privé (RFC 1918) ; le réseau 192.168.0.0/15 dépasse ce bloc (192.168.0.0/16)"
             "172.16.0.0/11|Privé (RFC 1918) ; le réseau 172.0.0.0/11 dépasse ce bloc (172.16.0.0/12)"
             "192.168.1.77/24|Privé (RFC 1918)"
             "2001:db8::/31|Documentation (RFC 3849) ; le réseau 2001:db8::/31 dépasse ce bloc (2001:db8::/32)"
             "fe80::/9|Local au lien (RFC 4291) ; le réseau fe80::/9 dépasse ce bloc (fe80::/10)"
             "fd00::/8|Adresses locales uniques (RFC 4193)"
             "fc00::1/8|Adresses locales uniques, moitié non attribuée (RFC 4193)"
             "2001:db8::1/0|Tout l'espace d'adressage (route par défaut)")
  # The value holds a « ; »: split at the bar by hand, not as a list.
  string(FIND "${case}" "|" bar)
  string(SUBSTRING "${case}" 0 ${bar} network)
  math(EXPR bar "${bar} + 1")
  string(SUBSTRING "${case}" ${bar} -1 space)
  run(info_space 0 "" ARGS --info ${network})
  expect_line(info_space "Espace d'adressage : ${space}")
endforeach()

# The list writes the window's CSV export, with LF for CR LF.
file(READ "${LISTE_CSV}" window_export)
string(REPLACE "\r\n" "\n" window_export "${window_export}")
run(liste 0 "" ARGS --liste 192.168.10.77/24 28)
expect_text(liste "${window_export}")
run(liste_slash 0 "" ARGS --liste 192.168.10.0/24 /28)
expect_text(liste_slash "${window_export}")
run(liste_32 0 "" ARGS --liste 10.0.0.0/31 32)
expect_text(liste_32 "N°;Adresse du sous-réseau;Première machine;Dernière machine;Adresse de broadcast\n1;10.0.0.0;;;10.0.0.0\n2;10.0.0.1;;;10.0.0.1\n")
run(liste_whole 0 "" ARGS --liste 0.0.0.0/0 2)
expect_text(liste_whole "N°;Adresse du sous-réseau;Première machine;Dernière machine;Adresse de broadcast
1;0.0.0.0;0.0.0.1;63.255.255.254;63.255.255.255
2;64.0.0.0;64.0.0.1;127.255.255.254;127.255.255.255
3;128.0.0.0;128.0.0.1;191.255.255.254;191.255.255.255
4;192.0.0.0;192.0.0.1;255.255.255.254;255.255.255.255
")
run(liste_address 0 "" ARGS --liste 10.0.0.1 32)
expect_text(liste_address "N°;Adresse du sous-réseau;Première machine;Dernière machine;Adresse de broadcast\n1;10.0.0.1;;;10.0.0.1\n")

run(plan 0 "" ARGS --plan 192.168.0.0/24 LAN=50 DMZ=20 10 lien=2)
expect_output(plan "${DATA}/cli/plan.out")
set(plan_header "Segment;Machines demandées;Adresse du sous-réseau;Préfixe;Masque;Première machine;Dernière machine;Adresse de broadcast;Machines disponibles\n")
# Equal blocks: the need asking more hosts first, as the answers of courses list them.
run(plan_ties 0 "" ARGS --plan 10.0.0.0/24 B=78 A=82)
expect_text(plan_ties "${plan_header}A;82;10.0.0.0;/25;255.255.255.128;10.0.0.1;10.0.0.126;10.0.0.127;126
B;78;10.0.0.128;/25;255.255.255.128;10.0.0.129;10.0.0.254;10.0.0.255;126
")
# The options before or after the network, as the plan window's export with LF for CR LF.
file(READ "${DATA}/plan-192.168.0.0-24-options.csv" plan_export)
string(REPLACE "\r\n" "\n" plan_export "${plan_export}")
run(plan_options_before 0 "" ARGS --plan --ordre-saisi --marge 20 --liaisons-31 192.168.0.0/24 Routeurs=2 LAN=50 1)
expect_text(plan_options_before "${plan_export}")
run(plan_options_after 0 "" ARGS --plan 192.168.0.0/24 --liaisons-31 Routeurs=2 LAN=50 --marge 020 1 --ordre-saisi)
expect_text(plan_options_after "${plan_export}")
# Blanks around = are dropped, as the window drops them; -- ends the options.
run(plan_dashes_margin 1 "ventrolis : besoin « --marge » : ce n'est pas NOM=MACHINES ni un nombre de machines.\n"
    ARGS --plan 10.0.0.0/30 "LAN = 2" -- --marge 20)
run(plan_trimmed 0 "" ARGS --plan 10.0.0.0/30 " LAN\t=\t2 ")
expect_text(plan_trimmed "${plan_header}LAN;2;10.0.0.0;/30;255.255.255.252;10.0.0.1;10.0.0.2;10.0.0.3;2\n")
run(plan_margin_zero 0 "" ARGS --plan 10.0.0.0/30 --marge 0 2)
expect_text(plan_margin_zero "Segment;Machines demandées;Machines prévues;Adresse du sous-réseau;Préfixe;Masque;Première machine;Dernière machine;Adresse de broadcast;Machines disponibles
Segment 1;2;2;10.0.0.0;/30;255.255.255.252;10.0.0.1;10.0.0.2;10.0.0.3;2
")

run(plage 0 "" ARGS --plage "192.168.0.10 - 192.168.0.20")
expect_text(plage "192.168.0.10/31\n192.168.0.12/30\n192.168.0.16/30\n192.168.0.20/32\n")
run(plage_whole 0 "" ARGS --plage 0.0.0.0-255.255.255.255)
expect_text(plage_whole "0.0.0.0/0\n")
run(plage_top 0 "" ARGS --plage 255.255.255.254-255.255.255.255)
expect_text(plage_top "255.255.255.254/31\n")

# Two files and standard input form one list.
run(resume 0 "" INPUT "${DATA}/cli/liste-b.txt" ARGS --resume liste-a.txt -)
expect_output(resume "${DATA}/cli/resume.out")
run(resume_stdin 0 "" INPUT "${DATA}/cli/liste-a.txt" ARGS --resume)
run(resume_empty 0 "" INPUT "${DATA}/cli/vide.txt" ARGS --resume)
expect_text(resume_empty "")
run(englobant 0 "" ARGS --englobant liste-a.txt)
expect_output(englobant "${DATA}/cli/englobant.out")

# The entries are folded as they are read: twenty million copies of one line
# take the memory of one answer, in a small address space. A list whose
# distinct entries cannot fit there is refused in French, nothing written.
set(ventrolis "${PROGRAM}")
set(PROGRAM sh)
run(resume_copies 0 "" TIMEOUT 120
    ARGS -c "ulimit -v 300000 && yes ::1 | head -n 20000000 | '${ventrolis}' --resume")
expect_text(resume_copies "::1/128\n")
run(englobant_copies 0 "" TIMEOUT 120
    ARGS -c "ulimit -v 300000 && yes 10.0.0.1 | head -n 20000000 | '${ventrolis}' --englobant")
expect_text(englobant_copies "10.0.0.1/32\n# 0 adresse hors de la liste\n")
file(WRITE "${WORK}/distinct.awk"
     "BEGIN { for (i = 0; i < 1000000; i++) printf \"2001:db8::%x:%x\\n\", int(i / 32768), 2 * i % 65536 }\n")
run(resume_out_of_memory 1 "ventrolis : mémoire insuffisante pour cette commande.\n"
    ARGS -c "awk -f '${WORK}/distinct.awk' | (ulimit -v 30000 && '${ventrolis}' --resume)")
set(PROGRAM "${ventrolis}")
run(englobant_one 0 "" ARGS --englobant un.txt)
expect_text(englobant_one "192.168.1.0/24\n# 0 adresse hors de la liste\n")

# IPv6: facts, lists numbered on 64 bits, ranges, and lists of both families
# summarised IPv4 first, one covering network per family.
foreach(case "info6-2001.db8-32;2001:db8::/32" "info6-fe80-10;fe80::/10" "info6-eui64;fe80::211:22ff:fe33:4455%eth0/64"
             "info6-teredo;2001:0:4136:e378:8000:63bf:3fff:fdd2" "info6-tout;::/0")
  list(GET case 0 name)
  list(GET case 1 argument)
  run(${name} 0 "" ARGS --info ${argument})
  expect_output(${name} "${DATA}/cli/${name}.out")
endforeach()
run(liste6 0 "" ARGS --liste 2001:db8::1/62 /064)
expect_text(liste6 "#;Réseau;Première adresse;Dernière adresse
1;2001:db8::/64;2001:db8::;2001:db8::ffff:ffff:ffff:ffff
2;2001:db8:0:1::/64;2001:db8:0:1::;2001:db8:0:1:ffff:ffff:ffff:ffff
3;2001:db8:0:2::/64;2001:db8:0:2::;2001:db8:0:2:ffff:ffff:ffff:ffff
4;2001:db8:0:3::/64;2001:db8:0:3::;2001:db8:0:3:ffff:ffff:ffff:ffff
")
run(liste6_top 0 "" ARGS --liste ffff:ffff:ffff:ffff:ffff:ffff:ffff:fffe 128)
expect_text(liste6_top "#;Réseau;Première adresse;Dernière adresse
1;ffff:ffff:ffff:ffff:ffff:ffff:ffff:fffe/128;ffff:ffff:ffff:ffff:ffff:ffff:ffff:fffe;ffff:ffff:ffff:ffff:ffff:ffff:ffff:fffe
")
run(liste6_whole 0 "" ARGS --liste ::/0 1)
expect_text(liste6_whole "#;Réseau;Première adresse;Dernière adresse
1;::/1;::;7fff:ffff:ffff:ffff:ffff:ffff:ffff:ffff
2;8000::/1;8000::;ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff
")
run(plage6 0 "" ARGS --plage "2001:db8::5 - 2001:db8::40")
expect_text(plage6 "2001:db8::5/128\n2001:db8::6/127\n2001:db8::8/125\n2001:db8::10/124\n2001:db8::20/123\n2001:db8::40/128\n")
run(plage6_whole 0 "" ARGS --plage ::-ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff)
expect_text(plage6_whole "::/0\n")
run(resume_mixte 0 "" ARGS --resume mixte.txt)
expect_output(resume_mixte "${DATA}/cli/resume-mixte.out")
run(englobant_mixte 0 "" ARGS --englobant mixte.txt)
expect_output(englobant_mixte "${DATA}/cli/englobant-mixte.out")
file(WRITE "${WORK}/englobant6-one.in" "2001:db8:: - 2001:db8::2\n")
run(englobant6_one 0 "" INPUT "${WORK}/englobant6-one.in" ARGS --englobant)
expect_text(englobant6_one "2001:db8::/126\n# 1 adresse hors de la liste\n")
file(WRITE "${WORK}/englobant6-ends.in" "::\nffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff\n")
run(englobant6_ends 0 "" INPUT "${WORK}/englobant6-ends.in" ARGS --englobant)
expect_text(englobant6_ends "::/0\n# 340282366920938463463374607431768211454 adresses hors de la liste\n")
file(WRITE "${WORK}/englobant6-halves.in" "8000::/1\n::/1\n")
run(englobant6_halves 0 "" INPUT "${WORK}/englobant6-halves.in" ARGS --englobant)
expect_text(englobant6_halves "::/0\n# 0 adresse hors de la liste\n")

# IPv6 refusals: a bad address of each kind says what is wrong with it.
set(not6 "n'est ni un réseau (adresse/n) ni une adresse IPv6")
foreach(case "2001:db8::1::2|« :: » apparaît deux fois"
             "2001:db8::12345|le groupe 3 « 12345 » a plus de quatre chiffres hexadécimaux"
             "::ffff:1.2.3.4:5|un groupe suit la partie IPv4 « 1.2.3.4 »"
             "[2001:db8::1]|les crochets « [ ] » ne font pas partie de l'adresse"
             "2001:db8:: 1|une adresse IPv6 ne contient pas d'espace"
             "2001:db8::/129|le préfixe /129 n'est pas entre /0 et /128"
             "fe80::1%|l'indice de zone manque après « % »"
             "1:2:3:4:5:6:7:8:9|l'adresse a plus de huit groupes")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 argument)
  list(GET case 1 reason)
  run(info6_bad 1 "ventrolis : « ${argument} » ${not6} : ${reason}.\n" ARGS --info "${argument}")
endforeach()
# A zone index names a link: taken and ignored by every command, shown only on
# the « Adresse » line.
run(liste6_zone 0 "" ARGS --liste fe80::1%eth0/64 64)
expect_text(liste6_zone "#;Réseau;Première adresse;Dernière adresse\n1;fe80::/64;fe80::;fe80::ffff:ffff:ffff:ffff\n")
run(plage6_zone 0 "" ARGS --plage "fe80::1%br-lan - fe80::3%br-lan")
expect_text(plage6_zone "fe80::1/128\nfe80::2/127\n")
file(WRITE "${WORK}/zones.in" "fe80::1%eth0\nfe80::2%br-lan/127\nfe80::4%br-lan-fe80::7%br-lan\n")
run(resume6_zone 0 "" INPUT "${WORK}/zones.in" ARGS --resume)
expect_text(resume6_zone "fe80::1/128\nfe80::2/127\nfe80::4/126\n")
run(englobant6_zone 0 "" INPUT "${WORK}/zones.in" ARGS --englobant)
expect_text(englobant6_zone "fe80::/125\n# 1 adresse hors de la liste\n")
run(info6_zone 0 "" ARGS --info fe80::1%br-lan/64)
expect_line(info6_zone "Adresse : fe80::1%br-lan")

# Arguments are trimmed as the window's fields trim their text.
run(info6_blanks 0 "" ARGS --info " ::1\t")
expect_line(info6_blanks "Adresse : ::1")
run(info_blanks 0 "" ARGS --info " 10.0.0.1/8 ")
expect_line(info_blanks "Réseau : 10.0.0.0/8")
run(liste_blanks 0 "" ARGS --liste " 10.0.0.0/30 " " 31\r")
expect_text(liste_blanks "N°;Adresse du sous-réseau;Première machine;Dernière machine;Adresse de broadcast\n1;10.0.0.0;;;10.0.0.1\n2;10.0.0.2;;;10.0.0.3\n")
run(plage_blanks 0 "" ARGS --plage " 10.0.0.1-10.0.0.2\n")
expect_text(plage_blanks "10.0.0.1/32\n10.0.0.2/32\n")
run(liste6_short 1 "ventrolis : le préfixe /40 est plus court que celui du réseau 2001:db8::/48.\n"
    ARGS --liste 2001:db8::/48 40)
run(liste6_too_many 1 "ventrolis : 18446744073709551616 sous-réseaux : une liste en compte au plus 9223372036854775808.\n"
    ARGS --liste 2001:db8::/48 112)
run(liste6_bad_prefix 1 "ventrolis : « 129 » n'est pas un préfixe (de 0 à 128, ou de /0 à /128).\n"
    ARGS --liste 2001:db8::/48 129)
run(plage_mixte 1 "ventrolis : la plage « 10.0.0.1-::1 » va d'une adresse IPv4 à une adresse IPv6 : ses deux bouts doivent être de la même famille.\n"
    ARGS --plage 10.0.0.1-::1)
run(plage6_reversed 1 "ventrolis : la plage « 2001:db8::9-2001:db8::1 » commence après sa fin.\n"
    ARGS --plage 2001:db8::9-2001:db8::1)
run(plage6_bad 1 "ventrolis : « 2001:db8::1-2001:db8::g » n'est pas une plage (DÉBUT-FIN) : dans la dernière adresse « 2001:db8::g », le groupe 3 « g » n'est pas un chiffre hexadécimal.\n"
    ARGS --plage 2001:db8::1-2001:db8::g)
run(resume_mixte_bad 1 "ventrolis : mauvais-mixte.txt, ligne 3 : la plage « 10.0.0.1 - 2001:db8::1 » va d'une adresse IPv4 à une adresse IPv6 : ses deux bouts doivent être de la même famille.\n"
    ARGS --resume mixte.txt mauvais-mixte.txt)

# Refusals: one line on standard error, nothing on standard output.
run(info_bad 1 "ventrolis : « 10.0.0.300 » n'est ni un réseau (a.b.c.d/n) ni une adresse : le quatrième octet dépasse 255.\n"
    ARGS --info 10.0.0.300)
run(info_bad_prefix 1 "ventrolis : « 10.0.0.0/33 » n'est ni un réseau (a.b.c.d/n) ni une adresse : le préfixe va de /0 à /32.\n"
    ARGS --info 10.0.0.0/33)
run(info_prefix_digits 1 "ventrolis : « 10.0.0.0/024 » n'est ni un réseau (a.b.c.d/n) ni une adresse : le préfixe s'écrit en un ou deux chiffres.\n"
    ARGS --info 10.0.0.0/024)
run(info_three_octets 1 "ventrolis : « 172.16.5 » n'est ni un réseau (a.b.c.d/n) ni une adresse : l'adresse a 3 octets au lieu de 4.\n"
    ARGS --info 172.16.5)
run(liste_bad_octet 1 "ventrolis : « 300.0.0.0/8 » n'est ni un réseau (a.b.c.d/n) ni une adresse : le premier octet dépasse 255.\n"
    ARGS --liste 300.0.0.0/8 16)
run(info_word 1 "ventrolis : « routeur » n'est ni un réseau (a.b.c.d/n) ni une adresse.\n" ARGS --info routeur)
run(liste_short 1 "ventrolis : le préfixe /4 est plus court que celui du réseau 10.0.0.0/8.\n"
    ARGS --liste 10.0.0.0/8 4)
run(liste_bad_prefix 1 "ventrolis : « 33 » n'est pas un préfixe (de 0 à 32, ou de /0 à /32).\n"
    ARGS --liste 10.0.0.0/8 33)
run(liste_too_many 1 "ventrolis : 4294967296 sous-réseaux : une liste en compte au plus 2147483648.\n"
    ARGS --liste 0.0.0.0/0 32)
run(plan_small 1 "ventrolis : le réseau 192.168.0.0/24 est trop petit pour ce plan : il offre 256 adresses, le plan en demande 320 ; le plus petit réseau qui convient est un /23.\n"
    ARGS --plan 192.168.0.0/24 200 50)
run(plan_bad_need 1 "ventrolis : besoin « LAN=cinquante » : ce n'est pas NOM=MACHINES ni un nombre de machines.\n"
    ARGS --plan 192.168.0.0/24 LAN=cinquante)
run(plan_zero 1 "ventrolis : besoin « 0 » : le nombre de machines va de 1 à 4294967294.\n"
    ARGS --plan 192.168.0.0/24 0)
foreach(need "-3" "LAN=-3" "LAN = -3")
  run(plan_negative 1 "ventrolis : besoin « ${need} » : le nombre de machines va de 1 à 4294967294.\n"
      ARGS --plan 192.168.0.0/24 "${need}")
endforeach()
run(plan_negative_alone 1 "ventrolis : besoin « -3 » : le nombre de machines va de 1 à 4294967294.\n"
    ARGS --plan 192.168.0.0/24 -- -3)
run(plan_negative_after_dashes 1 "ventrolis : besoin « -3 » : le nombre de machines va de 1 à 4294967294.\n"
    ARGS --plan 192.168.0.0/24 -- 5 -3)
run(plan_dashes_end_options 1 "ventrolis : besoin « --ordre-saisi » : ce n'est pas NOM=MACHINES ni un nombre de machines.\n"
    ARGS --plan 192.168.0.0/24 5 -- --ordre-saisi)
# The refusal counts with the options: the gap before the /26 in the order typed.
run(plan_small_in_order 1 "ventrolis : le réseau 10.0.0.0/25 est trop petit pour ce plan : il offre 128 adresses, le plan en demande 132 ; le plus petit réseau qui convient est un /24.\n"
    ARGS --plan 10.0.0.0/25 --ordre-saisi 2 60 2)
run(plan_small_margin 1 "ventrolis : le réseau 10.0.0.0/26 est trop petit pour ce plan : il offre 64 adresses, le plan en demande 72 ; le plus petit réseau qui convient est un /25.\n"
    ARGS --plan 10.0.0.0/26 50 --marge 20 2)
foreach(margin "1001" "abc" "-5" "20%" "+5" "99999" " 5")
  run(plan_bad_margin 1 "ventrolis : marge « ${margin} » : le pourcentage va de 0 à 1000.\n"
      ARGS --plan 10.0.0.0/24 --marge "${margin}" 5)
endforeach()
# A name that is not UTF-8 (Latin-1 « é »): refused, its text quoted however the messages show such bytes.
execute_process(COMMAND ${NO_DISPLAY} sh -c "exec \"$0\" --plan 10.0.0.0/24 \"$(printf 'Caf\\351=3')\"" ${PROGRAM}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE got)
if(NOT got EQUAL 1 OR NOT out STREQUAL "" OR NOT err MATCHES "^ventrolis : besoin « Caf.* » : le nom n'est pas un texte UTF-8 valide\\.\n$")
  fail("--plan with a Latin-1 name: status ${got}, standard output ${out}, standard error ${err}")
endif()
# The IPv6 plan: blocks of /64s on nibble boundaries (or not), a link's /127
# in a /64 of its own, the unused space to the network's end; nothing wraps at
# the top of ::/0.
set(plan6_header "Segment;Demande;Réseau;Préfixe;Première adresse;Dernière adresse;Sous-réseaux /64\n")
run(plan6 0 "" ARGS --plan 2001:db8:0:1ff::/56 Wifi=12 LAN=3 DMZ=/62 R1=lien)
expect_output(plan6 "${DATA}/cli/plan6.out")
run(plan6_bare 0 "" ARGS --plan --sans-quartets 2001:db8:0:100::/56 Wifi=12 LAN=3 DMZ=/62 R1=lien)
expect_text(plan6_bare "${plan6_header}Wifi;12;2001:db8:0:100::;/60;2001:db8:0:100::;2001:db8:0:10f:ffff:ffff:ffff:ffff;16
DMZ;/62;2001:db8:0:110::;/62;2001:db8:0:110::;2001:db8:0:113:ffff:ffff:ffff:ffff;4
LAN;3;2001:db8:0:114::;/62;2001:db8:0:114::;2001:db8:0:117:ffff:ffff:ffff:ffff;4
R1;lien;2001:db8:0:118::;/127;2001:db8:0:118::;2001:db8:0:118::1;1
(libre);;2001:db8:0:119::;/64;2001:db8:0:119::;2001:db8:0:119:ffff:ffff:ffff:ffff;1
(libre);;2001:db8:0:11a::;/63;2001:db8:0:11a::;2001:db8:0:11b:ffff:ffff:ffff:ffff;2
(libre);;2001:db8:0:11c::;/62;2001:db8:0:11c::;2001:db8:0:11f:ffff:ffff:ffff:ffff;4
(libre);;2001:db8:0:120::;/59;2001:db8:0:120::;2001:db8:0:13f:ffff:ffff:ffff:ffff;32
(libre);;2001:db8:0:140::;/58;2001:db8:0:140::;2001:db8:0:17f:ffff:ffff:ffff:ffff;64
(libre);;2001:db8:0:180::;/57;2001:db8:0:180::;2001:db8:0:1ff:ffff:ffff:ffff:ffff;128
")
run(plan6_in_order 0 "" ARGS --plan 2001:db8::/60 R1=lien --ordre-saisi " LAN = 4 " --sans-quartets)
expect_text(plan6_in_order "${plan6_header}R1;lien;2001:db8::;/127;2001:db8::;2001:db8::1;1
LAN;4;2001:db8:0:4::;/62;2001:db8:0:4::;2001:db8:0:7:ffff:ffff:ffff:ffff;4
(libre);;2001:db8:0:1::;/64;2001:db8:0:1::;2001:db8:0:1:ffff:ffff:ffff:ffff;1
(libre);;2001:db8:0:2::;/63;2001:db8:0:2::;2001:db8:0:3:ffff:ffff:ffff:ffff;2
(libre);;2001:db8:0:8::;/61;2001:db8:0:8::;2001:db8:0:f:ffff:ffff:ffff:ffff;8
")
# Every IPv6 option, as the plan window's export with LF for CR LF.
file(READ "${DATA}/plan-2001_db8_0_100__-56-options.csv" plan6_export)
string(REPLACE "\r\n" "\n" plan6_export "${plan6_export}")
run(plan6_options 0 "" ARGS --plan --ordre-saisi --sans-quartets 2001:db8:0:100::/56 R1=lien Wifi=12 DMZ=/62 3)
expect_text(plan6_options "${plan6_export}")
run(plan6_zone 0 "" ARGS --plan fe80::%eth0/63 R1=lien)
expect_text(plan6_zone "${plan6_header}R1;lien;fe80::;/127;fe80::;fe80::1;1\n(libre);;fe80:0:0:1::;/64;fe80:0:0:1::;fe80::1:ffff:ffff:ffff:ffff;1\n")
run(plan6_whole 0 "" ARGS --plan ::/0 9223372036854775808)
expect_text(plan6_whole "${plan6_header}Segment 1;9223372036854775808;::;/0;::;ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff;18446744073709551616\n")
run(plan6_small 1 "ventrolis : le réseau 2001:db8::/56 est trop petit pour ce plan : il offre 256 sous-réseaux /64, le plan en demande 272 ; le plus petit réseau qui convient est un /52.\n"
    ARGS --plan 2001:db8::/56 256 16)
run(plan6_small_bare 1 "ventrolis : le réseau 2001:db8::/56 est trop petit pour ce plan : il offre 256 sous-réseaux /64, le plan en demande 272 ; le plus petit réseau qui convient est un /55.\n"
    ARGS --plan --sans-quartets 2001:db8::/56 256 16)
run(plan6_beyond 1 "ventrolis : le réseau ::/0 est trop petit pour ce plan : il offre 18446744073709551616 sous-réseaux /64, le plan en demande 18446744073709551617 ; aucun réseau IPv6 ne peut le contenir.\n"
    ARGS --plan ::/0 9223372036854775808 lien)
set(subnets6 "le nombre de sous-réseaux /64 va de 1 à 9223372036854775808")
set(not_need6 "ce n'est pas NOM=N (sous-réseaux /64), NOM=/L (un bloc) ni NOM=lien (une liaison /127)")
foreach(case "0|${subnets6}" "LAN=9223372036854775809|${subnets6}" "-3|${subnets6}" "/0|la longueur d'un bloc va de /1 à /64"
             "DMZ=/65|la longueur d'un bloc va de /1 à /64" "LAN=quatre|${not_need6}" "Lien|${not_need6}")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 need)
  list(GET case 1 reason)
  run(plan6_bad_need 1 "ventrolis : besoin « ${need} » : ${reason}.\n" ARGS --plan 2001:db8::/48 -- "${need}")
endforeach()
run(plan6_no_name 1 "ventrolis : besoin « =lien » : le nom ne peut être vide ni contenir « ; », « \" », une tabulation ou un saut de ligne.\n"
    ARGS --plan 2001:db8::/48 =lien)
run(plan6_bad_network 1 "ventrolis : « 2001:db8::g/48 » n'est ni un réseau (adresse/n) ni une adresse IPv6 : le groupe 3 « g » n'est pas un chiffre hexadécimal.\n"
    ARGS --plan 2001:db8::g/48 1)
run(plan6_long_network 1 "ventrolis : le réseau 2001:db8::/96 est plus long qu'un /64 : un plan IPv6 répartit des sous-réseaux /64 entiers.\n"
    ARGS --plan 2001:db8::5/96 1)
run(plan6_address 1 "ventrolis : le réseau 2001:db8::1/128 est plus long qu'un /64 : un plan IPv6 répartit des sous-réseaux /64 entiers.\n"
    ARGS --plan 2001:db8::1 lien)
run(plan6_margin 1 "ventrolis : --marge ne vaut que pour un réseau IPv4 : un besoin IPv6 compte des sous-réseaux /64, pas des machines.\n"
    ARGS --plan --marge 20 2001:db8::/48 4)
run(plan6_links31 1 "ventrolis : --liaisons-31 ne vaut que pour un réseau IPv4 : une liaison IPv6 se demande avec le besoin « lien » (un /127).\n"
    ARGS --plan 2001:db8::/48 2 --liaisons-31)
run(plan_nibbles 1 "ventrolis : --sans-quartets ne vaut que pour un réseau IPv6.\n" ARGS --plan --sans-quartets 10.0.0.0/24 5)

run(plage_reversed 1 "ventrolis : la plage « 10.0.0.9-10.0.0.1 » commence après sa fin.\n" ARGS --plage 10.0.0.9-10.0.0.1)
run(plage_bad 1 "ventrolis : « 10.0.0.1 » n'est pas une plage (DÉBUT-FIN).\n" ARGS --plage 10.0.0.1)
run(plage_bad_octet 1 "ventrolis : « 10.0.0.1 - 10.0.0.256 » n'est pas une plage (DÉBUT-FIN) : le quatrième octet de la fin dépasse 255.\n"
    ARGS --plage "10.0.0.1 - 10.0.0.256")
run(resume_bad 1 "ventrolis : mauvais.txt, ligne 4 : « 10.0.0.0/8 # bureaux » n'est ni une adresse, ni un réseau, ni une plage : « # » ne commence un commentaire qu'en début de ligne.\n"
    ARGS --resume liste-a.txt mauvais.txt)
run(resume_bad_stdin 1 "ventrolis : entrée standard, ligne 4 : « 10.0.0.0/8 # bureaux » n'est ni une adresse, ni un réseau, ni une plage : « # » ne commence un commentaire qu'en début de ligne.\n"
    INPUT "${DATA}/cli/mauvais.txt" ARGS --resume)
run(resume_missing 1 "ventrolis : impossible de lire « absent.txt » : fichier introuvable.\n" ARGS --resume absent.txt)
run(englobant_empty 1 "ventrolis : aucune entrée.\n" INPUT "${DATA}/cli/vide.txt" ARGS --englobant -)

# Lines are bounded: one without an end is refused at its 256th byte, from a
# file or from standard input, and no more of it is kept or shown.
run(resume_zero 1 "ventrolis : /dev/zero, ligne 1 : trop longue (plus de 255 caractères).\n" TIMEOUT 10
    ARGS --resume /dev/zero)
run(englobant_zero 1 "ventrolis : entrée standard, ligne 1 : trop longue (plus de 255 caractères).\n" TIMEOUT 10
    INPUT /dev/zero ARGS --englobant)
run(resume_binary 1 "ventrolis : binaire.bin, ligne 1 : trop longue (plus de 255 caractères).\n"
    ARGS --resume liste-a.txt binaire.bin)

# What a message quotes of the input is cut at 40 characters and shows
# controls and bytes that are not UTF-8 as \xNN: nothing reaches a terminal raw.
run(resume_controls 1 "ventrolis : controles.txt, ligne 2 : « \\x1B]0;titre\\x07\\x1B[2J\\xFF\\xFEa\\x0Db » n'est ni une adresse, ni un réseau, ni une plage.\n"
    ARGS --resume controles.txt)
string(ASCII 27 esc)
string(ASCII 255 byte)
string(ASCII 13 cr)
run(info_controls 1 "ventrolis : « \\x1B[2J\\x0D\\xFF10.0.0.1 » n'est ni un réseau (a.b.c.d/n) ni une adresse.\n"
    ARGS --info "${esc}[2J${cr}${byte}10.0.0.1")
string(REPEAT "0123456789" 10 long)
run(plage_long 1 "ventrolis : « 0123456789012345678901234567890123456789… » n'est pas une plage (DÉBUT-FIN).\n"
    ARGS --plage "${long}")
run(resume_named 1 "ventrolis : impossible de lire « \\x1B]2;\\xFF.txt » : fichier introuvable.\n"
    ARGS --resume "${esc}]2;${byte}.txt")
file(COPY_FILE "${DATA}/cli/mauvais.txt" "${WORK}/${esc}[1m${byte}")
run(resume_named_line 1 "ventrolis : \\x1B[1m\\xFF, ligne 4 : « 10.0.0.0/8 # bureaux » n'est ni une adresse, ni un réseau, ni une plage : « # » ne commence un commentaire qu'en début de ligne.\n"
    DIR "${WORK}" ARGS --resume "${esc}[1m${byte}")
run(unknown_controls 2 "ventrolis : option inconnue : « --\\x1B[5m ».\n${try}" ARGS "--${esc}[5m")
# The IPv6 parser's reasons quote by the same rule, from arguments, lines
# and their files' names alike.
string(ASCII 7 bel)
run(info6_controls 1 "ventrolis : « 2001:db8::1\\x1Bc » ${not6} : le groupe 3 « 1\\x1Bc » contient « \\x1B », qui n'est pas un chiffre hexadécimal.\n"
    ARGS --info "2001:db8::1${esc}c")
run(info6_bell 1 "ventrolis : « ::ffff:1.2.3.4\\x07\\xFF » ${not6} : la partie IPv4 « 1.2.3.4\\x07\\xFF » n'est pas une adresse IPv4.\n"
    ARGS --info "::ffff:1.2.3.4${bel}${byte}")
string(REPEAT "a" 200 group)
string(REPEAT "a" 40 forty)
string(REPEAT "a" 30 thirty)
run(info6_long_group 1 "ventrolis : « 2001:db8::${thirty}… » ${not6} : le groupe 3 « ${forty}… » a plus de quatre chiffres hexadécimaux.\n"
    ARGS --info "2001:db8::${group}")
file(WRITE "${WORK}/controles6.txt" "2001:db8::/32\n2001:db8::${esc}[2J\n")
run(resume6_controls 1 "ventrolis : controles6.txt, ligne 2 : « 2001:db8::\\x1B[2J » n'est ni une adresse, ni un réseau, ni une plage : le groupe 3 « \\x1B[2J » contient « \\x1B », qui n'est pas un chiffre hexadécimal.\n"
    DIR "${WORK}" ARGS --resume controles6.txt)
file(WRITE "${WORK}/commentaire6.txt" "2001:db8::/48 # route\n")
run(resume6_comment 1 "ventrolis : commentaire6.txt, ligne 1 : « 2001:db8::/48 # route » n'est ni une adresse, ni un réseau, ni une plage : « # » ne commence un commentaire qu'en début de ligne.\n"
    DIR "${WORK}" ARGS --resume commentaire6.txt)

# A wrong command line: a line, then the hint.
run(unknown 2 "ventrolis : option inconnue : « --foo ».\n${try}" ARGS --foo)
run(stray 2 "ventrolis : argument inattendu : « 10.0.0.0/8 ».\n${try}" ARGS 10.0.0.0/8)
run(missing 2 "ventrolis : --liste attend un réseau et un préfixe.\n${try}" ARGS --liste 10.0.0.0/8)
run(missing_plan 2 "ventrolis : --plan attend un réseau et au moins un besoin.\n${try}" ARGS --plan 10.0.0.0/8)
run(missing_plan_need 2 "ventrolis : --plan attend un réseau et au moins un besoin.\n${try}"
    ARGS --plan --liaisons-31 10.0.0.0/8 --marge 10)
run(missing_margin 2 "ventrolis : --marge attend une valeur.\n${try}" ARGS --plan 10.0.0.0/8 5 --marge)
run(plan_option_elsewhere 2 "ventrolis : option inconnue : « --ordre-saisi ».\n${try}" ARGS --liste 10.0.0.0/8 24 --ordre-saisi)
run(extra 2 "ventrolis : argument en trop : « 2.2.2.2 ».\n${try}" ARGS --info 1.1.1.1 2.2.2.2)
run(extra_help 2 "ventrolis : argument en trop : « x ».\n${try}" ARGS --help x)
run(two_commands 2 "ventrolis : une seule commande à la fois : « --info » et « --liste ».\n${try}"
    ARGS --info 1.1.1.1 --liste)
run(unknown_after 2 "ventrolis : option inconnue : « -x ».\n${try}" ARGS --resume -x)

# Training: a series is its seed, kinds, level, count and conventions; the
# same ones give the same bytes, here and on every machine.
run(exercices 0 "" ARGS --exercices --graine 4821 --nombre 13 --niveau 2 --corrige)
expect_output(exercices "${DATA}/cli/exercices-4821.out")
run(exercices_again 0 "" ARGS --exercices --corrige --niveau 2 --nombre 13 --graine 4821)
expect_output(exercices_again "${DATA}/cli/exercices-4821.out")
# Without --corrige, the same statements with their lines left to fill in.
run(exercices_blank 0 "" ARGS --exercices --graine 4821 --nombre 13 --niveau 2)
file(READ "${DATA}/cli/exercices-4821.out" keyed)
string(REGEX REPLACE "\nSolution :\n(  [^\n]*\n)*" "\n" blank "${keyed}")
string(REGEX REPLACE "\n([0-9]+\\.[^ \n]+) =[^\n]*" "\n\\1 =" blank "${blank}")
string(REGEX REPLACE "\n\n+" "\n\n" blank "${blank}")
string(REGEX REPLACE "\n\n$" "\n" blank "${blank}")
expect_text(exercices_blank "${blank}")
# Without a seed, one is drawn and written first.
run(exercices_drawn 0 "" ARGS --exercices --nombre 1 --type masque)
file(READ "${WORK}/exercices_drawn.out" drawn)
if(NOT drawn MATCHES "^Série [1-9][0-9]?[0-9]?[0-9]?[0-9]?\nNiveau 1 ; 1 exercice ; sous-réseau zéro permis ; liaisons en /30 ; le plus grand d'abord\nTypes : masque\n\n1\\. Masques\n")
  fail("exercices_drawn: ${drawn}")
endif()
# The conventions asked are stated, and change the key.
run(exercices_conventions 0 "" ARGS --exercices --graine 9 --type decoupage,numero --nombre 4 --sans-zero --liaisons-31 --ordre-saisi)
expect_line(exercices_conventions "Niveau 1 ; 4 exercices ; sous-réseau zéro exclu ; liaisons en /31 ; dans l'ordre saisi")
expect_line(exercices_conventions "Types : decoupage, numero")
file(READ "${WORK}/exercices_conventions.out" stated)
string(REGEX MATCHALL "[(]sous-réseau zéro [a-z]+[)]" zero "${stated}")
if(NOT zero STREQUAL "(sous-réseau zéro exclu);(sous-réseau zéro exclu);(sous-réseau zéro exclu);(sous-réseau zéro exclu)")
  fail("exercices_conventions: the statements say ${zero}")
endif()

# A learner's answers, in the notations they chose: each mark and the mistake
# it shows, the plan in another order valid and said so, the scores.
run(reponses 0 "" ARGS --exercices --graine 4821 --nombre 13 --niveau 2 --reponses reponses-4821.txt)
expect_output(reponses "${DATA}/cli/reponses-4821.out")
run(reponses_stdin 0 "" INPUT "${DATA}/cli/reponses-4821.txt" ARGS --exercices --graine 4821 --nombre 13 --niveau 2 --reponses -)
expect_output(reponses_stdin "${DATA}/cli/reponses-4821.out")
expect_line(reponses "12.Serveurs.broadcast = 130.181.33.0 ✘ c'est l'adresse du réseau suivant, pas le broadcast")
expect_line(reponses "plan valable, mais dans l'ordre saisi : le plus grand d'abord était demandé")
expect_line(reponses "Score de la série : 31/60")
# With --corrige, the expected answer after each wrong one, and the solutions.
run(reponses_key 0 "" ARGS --exercices --graine 4821 --nombre 13 --niveau 2 --reponses reponses-4821.txt --corrige)
expect_line(reponses_key "6.machines = 64 ✘ oubli des deux adresses réservées (réseau et broadcast) (réponse : 62)")
expect_line(reponses_key "  taille de bloc = 2^5 = 32 adresses")
# A file of the statements as printed, nothing filled in: every field unanswered.
run(reponses_blank 0 "" ARGS --exercices --graine 4821 --nombre 13 --niveau 2 --reponses "${WORK}/exercices_blank.out")
expect_line(reponses_blank "Score de la série : 0/60")

# The same series as JSON Lines: one object an exercise, its keys in the
# manual page.
run(exercices_json 0 "" ARGS --exercices --graine 4821 --nombre 13 --niveau 2 --json)
file(STRINGS "${WORK}/exercices_json.out" objects ENCODING UTF-8)
list(LENGTH objects count)
if(NOT count EQUAL 13)
  fail("exercices_json: ${count} lines, expected one an exercise")
endif()
list(GET objects 0 first)
if(NOT first STREQUAL [=[{"commande": "exercices", "serie": "4821", "niveau": 2, "sans_zero": false, "liaisons_31": false, "ordre_saisi": false, "numero": 1, "type": "numero", "nom": "N-ième sous-réseau", "enonce": "Quel est le 3e sous-réseau /27 de 14.136.44.0/24 (sous-réseau zéro permis) ? Donner son adresse et son broadcast.", "champs": [{"champ": "reseau", "libelle": "Réseau", "reponse": "14.136.44.64"}, {"champ": "broadcast", "libelle": "Broadcast", "reponse": "14.136.44.95"}]}]=])
  fail("exercices_json: ${first}")
endif()
run(reponses_json 0 "" ARGS --exercices --graine 4821 --nombre 13 --niveau 2 --reponses reponses-4821.txt --json --corrige)
file(STRINGS "${WORK}/reponses_json.out" marked ENCODING UTF-8)
list(GET marked 5 sixth)
list(GET marked 13 score)
if(NOT sixth MATCHES [=[^{"commande": "exercices", .*"numero": 6, .*{"champ": "machines", "libelle": "Machines par sous-réseau", "reponse": "62", "donnee": "64", "juste": false, "erreur": "oubli des deux adresses réservées \(réseau et broadcast\)"}\], "justes": 3, "demandes": 4, "solution": \["h bits de machine]=])
  fail("reponses_json: ${sixth}")
endif()
if(NOT score STREQUAL [=[{"commande": "exercices", "serie": "4821", "niveau": 2, "sans_zero": false, "liaisons_31": false, "ordre_saisi": false, "justes": 31, "demandes": 60}]=])
  fail("reponses_json: ${score}")
endif()
file(READ "${WORK}/reponses_json.out" every)
string(REGEX MATCHALL "\"[a-z0-9_]+\": " keys "${every}")
list(REMOVE_DUPLICATES keys)
file(READ "${MANPAGE}" manual)
foreach(key ${keys})
  string(REGEX REPLACE "^\"(.*)\": $" "\\1" key "${key}")
  string(FIND "${manual}" "\\fB${key}\\fR" at)
  if(at EQUAL -1)
    fail("--exercices --json writes the key « ${key} », which the manual page does not give")
  endif()
endforeach()
run(exercices_json_refused 1 "{\"erreur\": \"niveau « 9 » : il va de 1 à 3.\", \"code\": 1}\n" ARGS --exercices --niveau 9 --json)

# What the series' options refuse, and what a file of answers may not hold.
set(ids "masque, reseau, decoupage, numero, appartenance, conversion, classe, vlsm, resume, ipv6_forme, ipv6_prefixe, eui64, inverse")
run(exercices_type 1 "ventrolis : type « sous-reseau » inconnu : les types sont ${ids}.\n" ARGS --exercices --type masque,sous-reseau)
run(exercices_level 1 "ventrolis : niveau « 4 » : il va de 1 à 3.\n" ARGS --exercices --niveau 4)
run(exercices_count 1 "ventrolis : nombre « 1001 » : une série compte de 1 à 1000 exercices.\n" ARGS --exercices --nombre 1001)
run(exercices_none 1 "ventrolis : nombre « 0 » : une série compte de 1 à 1000 exercices.\n" ARGS --exercices --nombre 0)
run(exercices_seed 1 "ventrolis : graine « 18446744073709551616 » : un entier de 0 à 18446744073709551615.\n"
    ARGS --exercices --graine 18446744073709551616)
run(exercices_unseeded 1 "ventrolis : --reponses demande la graine de la série (--graine) : les réponses portent sur une série donnée.\n"
    ARGS --exercices --reponses reponses-4821.txt)
run(exercices_missing 1 "ventrolis : impossible de lire « absent.txt » : fichier introuvable.\n"
    ARGS --exercices --graine 1 --reponses absent.txt)
file(WRITE "${WORK}/unknown-field.txt" "# un champ mal écrit\n1.brodcast = 10.0.0.255\n")
run(reponses_field 1 "ventrolis : ligne 2 : l'exercice 1 n'a pas de champ « brodcast ».\n"
    ARGS --exercices --graine 4821 --nombre 13 --niveau 2 --reponses "${WORK}/unknown-field.txt")
file(WRITE "${WORK}/beyond.txt" "14.reseau = 10.0.0.0\n")
run(reponses_beyond 1 "ventrolis : ligne 1 : la série n'a pas d'exercice 14.\n"
    ARGS --exercices --graine 4821 --nombre 13 --niveau 2 --reponses "${WORK}/beyond.txt")
file(WRITE "${WORK}/twice.txt" "1.reseau = 10.0.0.0\n\n1.reseau = 10.0.0.64\n")
run(reponses_twice 1 "ventrolis : ligne 3 : « 1.reseau » est déjà donné ligne 1.\n"
    ARGS --exercices --graine 4821 --nombre 13 --niveau 2 --reponses "${WORK}/twice.txt")
run(exercices_operand 2 "ventrolis : argument en trop : « 3 ».\n${try}" ARGS --exercices 3)
run(exercices_no_value 2 "ventrolis : --graine attend une valeur.\n${try}" ARGS --exercices --graine)
run(exercices_elsewhere 2 "ventrolis : option inconnue : « --corrige ».\n${try}" ARGS --info 10.0.0.1 --corrige)

# Qt's own options hand over to the window program, which needs a display.
run(window_options 1 "ventrolis : aucun affichage graphique (ni DISPLAY ni WAYLAND_DISPLAY n'est défini).\n"
    ARGS -style fusion)

# A failing write is a failure, not a closed pipe.
execute_process(COMMAND ${NO_DISPLAY} ${PROGRAM} --help OUTPUT_FILE /dev/full ERROR_VARIABLE err RESULT_VARIABLE got)
if(NOT got EQUAL 1 OR NOT err STREQUAL "ventrolis : écriture impossible sur la sortie standard : disque plein.\n")
  fail("--help > /dev/full: status ${got}, standard error: ${err}")
endif()

# A reader that stops early ends the answer quietly, with status 0.
execute_process(COMMAND ${NO_DISPLAY} ${PROGRAM} --liste 10.0.0.0/8 31 COMMAND head -1
                RESULTS_VARIABLE statuses OUTPUT_VARIABLE first ERROR_VARIABLE err TIMEOUT 60)
if(NOT statuses STREQUAL "0;0" OR NOT err STREQUAL "")
  fail("--liste | head -1: statuses ${statuses}, standard error: ${err}")
endif()
if(NOT first STREQUAL "N°;Adresse du sous-réseau;Première machine;Dernière machine;Adresse de broadcast\n")
  fail("--liste | head -1 gave: ${first}")
endif()

# A list of 2^63 rows starts at once and ends quietly when its reader goes.
execute_process(COMMAND ${NO_DISPLAY} ${PROGRAM} --liste ::/1 64 COMMAND head -3
                RESULTS_VARIABLE statuses OUTPUT_VARIABLE first ERROR_VARIABLE err TIMEOUT 60)
if(NOT statuses STREQUAL "0;0" OR NOT err STREQUAL "")
  fail("--liste ::/1 64 | head -3: statuses ${statuses}, standard error: ${err}")
endif()
if(NOT first STREQUAL "#;Réseau;Première adresse;Dernière adresse\n1;::/64;::;::ffff:ffff:ffff:ffff\n2;0:0:0:1::/64;0:0:0:1::;::1:ffff:ffff:ffff:ffff\n")
  fail("--liste ::/1 64 | head -3 gave: ${first}")
endif()

# No Qt library behind the commands.
find_program(READELF readelf)
if(READELF)
  execute_process(COMMAND ${READELF} -d ${PROGRAM} OUTPUT_VARIABLE dynamic)
  if(dynamic MATCHES "libQt")
    fail("the command-line program links Qt:\n${dynamic}")
  endif()
endif()

# --help and the manual page describe the same commands with the same operands.
file(READ "${WORK}/help.out" help)
file(READ "${MANPAGE}" man)
string(REGEX REPLACE "\\\\f[BIR]" "" man "${man}")
string(REPLACE "\\-" "-" man "${man}")
string(REGEX REPLACE "\n\\.(B|I|BI|BR|RI|IR) " "\n" man "${man}")
string(REPLACE "\"" "" man "${man}")
string(REGEX REPLACE "[ \n]+" " " man "${man}")
string(REGEX MATCHALL "\n  (-[hv], )?--[a-z]+[^ \n]*( [^ \n]+)*" usages "${help}")
list(LENGTH usages count)
if(NOT count EQUAL 17)
  fail("--help lists ${count} commands, expected 17: ${usages}")
endif()
foreach(usage ${usages})
  string(REGEX REPLACE "^\n  (-[hv], )?" "" usage "${usage}")
  string(FIND "${man}" "${usage}" at)
  if(at EQUAL -1)
    fail("the manual page lacks « ${usage} » that --help shows")
  endif()
endforeach()
