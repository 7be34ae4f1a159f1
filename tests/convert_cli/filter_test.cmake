# trelvane-convert with - as its FILE, run as a user runs it in a pipe: real
# pipes and redirected files, the program started by the shell's rules.
# usage: cmake -DPROGRAM=path -DEMULATOR=a|b -DFOLDER=path -DCASE=name -P filter_test.cmake
# EMULATOR holds the command that runs PROGRAM (Wine for Windows builds), its
# parts joined by |; CASE picks one of the cases below.
string(REPLACE "|" ";" run "${EMULATOR}")
list(APPEND run "${PROGRAM}")
file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")

# Output is compared from files, byte for byte: CMake's own capture of a
# program's output turns CR LF into LF.
function(expect_file_bytes what path expected)
  file(WRITE "${FOLDER}/expected" "${expected}")
  file(READ "${FOLDER}/expected" expected_hex HEX)
  file(READ "${path}" actual_hex HEX)
  expect_equal("${what}" "${actual_hex}" "${expected_hex}")
endfunction()

function(expect_equal what actual expected)
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "${what}: got [${actual}], expected [${expected}]")
  endif()
endfunction()

# A source that exercises the line rules: LF and CR LF ends, a lone CR, CR CR
# LF, a line crossing the first 128-byte block, and a Ctrl+Z at offset 256,
# where a block starts, in the middle of a line.
string(ASCII 26 ctrl_z)
string(REPEAT "x" 200 long_line)
set(source "one\ntwo\r\nth\rree\r\r\n${long_line}\n")
string(LENGTH "${source}" length)
math(EXPR padding "256 - ${length}")
string(REPEAT "y" ${padding} tail)
string(APPEND source "${tail}${ctrl_z}after\n")
file(WRITE "${FOLDER}/source.txt" "${source}")
set(expected "one\r\ntwo\r\nthree\r\n${long_line}\r\n${tail}\r\n")
# What the program says the line rules left out of that source, for FILE.
function(dropped_notes file out)
  set(${out} "trelvane-convert: ${file}: warning: the text ends at the Ctrl+Z at offset 256; the 6 bytes after it are not converted\ntrelvane-convert: ${file}: warning: 1 lone CR is dropped, joining the text on either side: only LF and CR LF end a line\n" PARENT_SCOPE)
endfunction()
dropped_notes(- stream_notes)

if(CASE STREQUAL "pipe")
  # From a pipe, the status lines apart on standard error.
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E cat "${FOLDER}/source.txt"
    COMMAND ${run} --ansi-to-oem -
    OUTPUT_FILE "${FOLDER}/out.txt" ERROR_VARIABLE err RESULTS_VARIABLE results)
  expect_equal("exit codes" "${results}" "0;0")
  expect_file_bytes("standard output" "${FOLDER}/out.txt" "${expected}")
  expect_equal("standard error" "${err}" "Converting 1 file of 1\n${stream_notes}Work complete\n")
elseif(CASE STREQUAL "same_as_file")
  # Among files, - converts as a file does, letters outside ASCII included,
  # and the result goes to standard output, nowhere else. Names are relative,
  # as a Windows program under Wine takes no Linux path apart.
  string(ASCII 130 132 148 160 200 233 250 high)
  file(WRITE "${FOLDER}/a.txt" "${high}\n${source}")
  execute_process(
    COMMAND ${run} a.txt - b.txt
    WORKING_DIRECTORY "${FOLDER}"
    INPUT_FILE "${FOLDER}/a.txt" OUTPUT_FILE "${FOLDER}/out.txt"
    ERROR_VARIABLE err RESULT_VARIABLE result)
  expect_equal("exit code" "${result}" "1")
  # The line of letters moves the Ctrl+Z off its block start: only the lone
  # CR is left out.
  set(cr_note "warning: 1 lone CR is dropped, joining the text on either side: only LF and CR LF end a line\n")
  expect_equal("standard error" "${err}"
    "Converting 1 file of 3\ntrelvane-convert: a.txt: ${cr_note}Converting 2 file of 3\ntrelvane-convert: -: ${cr_note}Converting 3 file of 3\ntrelvane-convert: b.txt: File not found.\ntrelvane-convert: 2 converted, 1 failed\n")
  file(READ "${FOLDER}/ANSI_a.txt" from_file HEX)
  file(READ "${FOLDER}/out.txt" from_pipe HEX)
  expect_equal("standard output" "${from_pipe}" "${from_file}")
  if(EXISTS "${FOLDER}/ANSI_-")
    message(FATAL_ERROR "- made a file")
  endif()
elseif(CASE STREQUAL "dos_to_utf8")
  # The manual page's example: a Russian DOS file to UTF-8 on any system, and a
  # strict run over a character 866 lacks, which stops with exit 1.
  string(ASCII 143 224 168 162 165 226 dos)
  file(WRITE "${FOLDER}/old.txt" "${dos}\r\n")
  execute_process(
    COMMAND ${run} --oem-code-page 866 --ansi-code-page 65001 -
    INPUT_FILE "${FOLDER}/old.txt" OUTPUT_FILE "${FOLDER}/new.txt" RESULT_VARIABLE result)
  expect_equal("exit code" "${result}" "0")
  expect_file_bytes("UTF-8 result" "${FOLDER}/new.txt" "Привет\r\n")
  file(WRITE "${FOLDER}/euro.txt" "€\n")
  execute_process(
    COMMAND ${run} --strict --ansi-to-oem --oem-code-page 866 --ansi-code-page 65001 -
    INPUT_FILE "${FOLDER}/euro.txt" OUTPUT_QUIET ERROR_VARIABLE err RESULT_VARIABLE result)
  expect_equal("strict exit code" "${result}" "1")
  expect_equal("strict message" "${err}" "Converting 1 file of 1\ntrelvane-convert: -: line 1, column 1: U+20AC has no exact counterpart in code page 866.\n")
  # The result run through again, as scripts get rerun: it is UTF-8 already,
  # so nothing is written and the run fails, unless forced.
  execute_process(
    COMMAND ${run} --oem-code-page 866 --ansi-code-page 65001 -
    INPUT_FILE "${FOLDER}/new.txt" OUTPUT_FILE "${FOLDER}/twice.txt" ERROR_VARIABLE err
    RESULT_VARIABLE result)
  expect_equal("second run's exit code" "${result}" "1")
  file(SIZE "${FOLDER}/twice.txt" written)
  expect_equal("bytes written by the second run" "${written}" "0")
  string(FIND "${err}" "already converted: it is UTF-8 text already" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "no reason given: ${err}")
  endif()
elseif(CASE STREQUAL "unicode_pipe")
  # UTF-16 into and out of pipes: to UTF-16 with its mark, the line ends as
  # they came, and back with LF, its page named and detected.
  file(WRITE "${FOLDER}/text.txt" "Привет 😀\r\nline")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E cat "${FOLDER}/text.txt"
    COMMAND ${run} -f utf-8 -t utf-16 --line-ends keep -
    OUTPUT_FILE "${FOLDER}/wide.txt" RESULTS_VARIABLE results)
  expect_equal("exit codes" "${results}" "0;0")
  file(READ "${FOLDER}/wide.txt" wide HEX)
  expect_equal("UTF-16" "${wide}"
    "fffe1f044004380432043504420420003dd800de0d000a006c0069006e006500")
  foreach(from IN ITEMS utf-16 auto)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E cat "${FOLDER}/wide.txt"
      COMMAND ${run} -f ${from} -t utf-8 --line-ends lf -
      OUTPUT_FILE "${FOLDER}/back.txt" RESULTS_VARIABLE results)
    expect_equal("exit codes from ${from}" "${results}" "0;0")
    expect_file_bytes("UTF-8 again from ${from}" "${FOLDER}/back.txt" "Привет 😀\nline\n")
  endforeach()
elseif(CASE STREQUAL "auto_filter")
  # The page of standard input detected from its first bytes, which are then
  # converted with the rest: "Привет, мир!" in the Russian DOS page.
  string(ASCII 143 224 168 162 165 226 44 32 172 168 224 33 dos)
  file(WRITE "${FOLDER}/old.txt" "${dos}\r\n")
  execute_process(
    COMMAND ${run} -f auto -t utf-8 -
    INPUT_FILE "${FOLDER}/old.txt" OUTPUT_FILE "${FOLDER}/new.txt"
    ERROR_VARIABLE err RESULT_VARIABLE result)
  expect_equal("exit code" "${result}" "0")
  expect_file_bytes("UTF-8 result" "${FOLDER}/new.txt" "Привет, мир!\r\n")
  if(NOT err MATCHES "trelvane-convert: -: read as 866 Cyrillic \\(DOS\\)")
    message(FATAL_ERROR "standard error: ${err}")
  endif()
  # One letter outside ASCII says too little: nothing is written, and the
  # run fails, saying why.
  string(ASCII 130 acute)
  file(WRITE "${FOLDER}/short.txt" "caf${acute}\n")
  execute_process(
    COMMAND ${run} -f auto -t utf-8 -
    INPUT_FILE "${FOLDER}/short.txt" OUTPUT_FILE "${FOLDER}/short-new.txt"
    ERROR_VARIABLE err RESULT_VARIABLE result)
  expect_equal("unsure exit code" "${result}" "1")
  file(SIZE "${FOLDER}/short-new.txt" written)
  expect_equal("bytes written when unsure" "${written}" "0")
  if(NOT err MATCHES "unsure of its code page")
    message(FATAL_ERROR "no reason given: ${err}")
  endif()
elseif(CASE STREQUAL "japanese_system_pair")
  # Under a Japanese locale both system pages are 932: "日本語" stays, the
  # unassigned 0x85 0x40 becomes the default character 0x81 0x45, and a lead
  # byte that ends its line stays alone, as Windows gives them. Chosen pages
  # recode the same text to UTF-8 strictly.
  string(ASCII 147 250 150 123 140 234 japanese)
  string(ASCII 133 64 unassigned)
  string(ASCII 129 69 default_character)
  string(ASCII 129 lone_lead)
  file(WRITE "${FOLDER}/old.txt" "${japanese}${unassigned}\n${lone_lead}\n")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=ja_JP.UTF-8 ${run} -
    INPUT_FILE "${FOLDER}/old.txt" OUTPUT_FILE "${FOLDER}/new.txt" RESULT_VARIABLE result)
  expect_equal("exit code" "${result}" "0")
  expect_file_bytes("932 to 932" "${FOLDER}/new.txt"
    "${japanese}${default_character}\r\n${lone_lead}\r\n")
  file(WRITE "${FOLDER}/valid.txt" "${japanese}\n")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=ja_JP.UTF-8 ${run} --ansi-code-page utf-8 --strict -
    INPUT_FILE "${FOLDER}/valid.txt" OUTPUT_FILE "${FOLDER}/utf8.txt" RESULT_VARIABLE result)
  expect_equal("exit code" "${result}" "0")
  expect_file_bytes("932 to UTF-8" "${FOLDER}/utf8.txt" "日本語\r\n")
elseif(CASE STREQUAL "wildcards")
  # cmd.exe passes *.txt on as it stands; the program expands it itself.
  file(WRITE "${FOLDER}/a.txt" "one\n")
  file(WRITE "${FOLDER}/b.txt" "two\n")
  execute_process(
    COMMAND ${run} "*.txt"
    WORKING_DIRECTORY "${FOLDER}" ERROR_VARIABLE err RESULT_VARIABLE result)
  expect_equal("exit code" "${result}" "0")
  expect_file_bytes("a.txt's result" "${FOLDER}/ANSI_a.txt" "one\r\n")
  expect_file_bytes("b.txt's result" "${FOLDER}/ANSI_b.txt" "two\r\n")
elseif(CASE STREQUAL "full_disk")
  # A write that fails on standard output fails the run like a file's.
  execute_process(
    COMMAND ${run} -
    INPUT_FILE "${FOLDER}/source.txt" OUTPUT_FILE /dev/full
    ERROR_VARIABLE err RESULT_VARIABLE result)
  expect_equal("exit code" "${result}" "1")
  expect_equal("standard error" "${err}"
    "Converting 1 file of 1\n${stream_notes}trelvane-convert: -: I/O error 112 (the disk is full).\n")
elseif(CASE STREQUAL "closed_pipe")
  # A reader that leaves early: more output than a pipe holds, so the
  # program meets the closed pipe, says so and exits 1 rather than dying.
  string(REPEAT "${long_line}\n" 20000 big)
  file(WRITE "${FOLDER}/big.txt" "${big}")
  execute_process(
    COMMAND ${run} -
    COMMAND ${CMAKE_COMMAND} -E true
    INPUT_FILE "${FOLDER}/big.txt"
    ERROR_VARIABLE err RESULTS_VARIABLE results)
  expect_equal("exit codes" "${results}" "1;0")
  expect_equal("standard error" "${err}"
    "Converting 1 file of 1\ntrelvane-convert: -: I/O error 109 (the pipe has been closed).\n")
else()
  message(FATAL_ERROR "unknown CASE ${CASE}")
endif()
