/*
 * Runs work in a forked child under an alarm of the given seconds, pipes back the text work
 * returns, and appends how the child ended if a signal killed it or it exited non-zero.
 */
#include "tests/list/child_run.h"

#include <sys/wait.h>
#include <unistd.h>

std::string Child_Says(int seconds, const std::function<std::string()>& work) {
  int ends[2];
  if (pipe(ends) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    alarm(seconds);
    const std::string said = work();
    // Exit status 1 means the write did not send the whole text.
    _exit(write(ends[1], said.data(), said.size()) == static_cast<ssize_t>(said.size()) ? 0 : 1);
  }
  close(ends[1]);
  std::string said;
  char buffer[4096];
  for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<size_t>(got));
  close(ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFSIGNALED(status)) said += "the child died of signal " + std::to_string(WTERMSIG(status));
  else if (WEXITSTATUS(status) != 0) said += "the child exited with " + std::to_string(WEXITSTATUS(status));
  return said;
}
