# Writes the man page of lexorium-cli from its own help: help2man makes the page from --help and
# --version, and each command's --help becomes a subsection of COMMANDS.
# Run as: cmake -DCLI=... -DHELP2MAN=... -DOUTPUT=... -P ManPage.cmake
set(commands info copy search export build import diff check replace merge textconv recover tmx pretranslate stats)
set(include "[COMMANDS]\n")
foreach(command ${commands})
  execute_process(COMMAND ${CLI} ${command} --help OUTPUT_VARIABLE help COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\\" "\\e" help "${help}")
  string(APPEND include ".SS ${command}\n.nf\n${help}.fi\n")
endforeach()
file(WRITE ${OUTPUT}.h2m "${include}")
# Without a UTF-8 locale help2man turns every byte of a Cyrillic letter into "?".
execute_process(
  COMMAND ${HELP2MAN} --no-info --no-discard-stderr --locale=C.UTF-8
          "--name=read, search, convert and write rus.dat, the text resources of a game"
          --include=${OUTPUT}.h2m --output=${OUTPUT} ${CLI}
  COMMAND_ERROR_IS_FATAL ANY)
