// SPDX-License-Identifier: MIT
// The baseline for bench/grade.sh: the same cases on bare machines in a loop, with
// nothing around them. For every program and every input the machine is set up as the
// grader sets it up (the program's instructions, state "0", the head on cell 1, the
// input's units from cell 1 on an empty tape) and run to the limit. A case passes when
// the machine halts with the sum of the input's groups as its units, which is what the
// benchmark's cases ask; the count of passes is printed, to be compared with grade's.
//
//   bench_grade_kernel LIMIT INPUTS PROGRAM.tur...
//
// INPUTS holds one case per line, its groups separated by blanks ("3 5").
#include "kernel/TuringMachine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Lines(const std::string& Path) {
    std::ifstream In(Path, std::ios::binary);
    std::stringstream Buffer;
    Buffer << In.rdbuf();
    const std::string Text = Buffer.str();
    std::vector<std::string> Out;
    std::string Line;
    for (std::size_t I = 0; I < Text.size(); ++I) {
        const char C = Text[I];
        if (C == '\r' || C == '\n') {
            Out.push_back(Line);
            Line.clear();
            if (C == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n')
                ++I;
        } else {
            Line += C;
        }
    }
    if (!Line.empty())
        Out.push_back(Line);
    return Out;
}

} // namespace

int main(int Argc, char** Argv) {
    if (Argc < 4) {
        std::cerr << "bench_grade_kernel LIMIT INPUTS PROGRAM.tur...\n";
        return 64;
    }
    const int32_t Limit = static_cast<int32_t>(std::atol(Argv[1]));
    std::vector<std::vector<int>> Inputs;
    for (const std::string& Line : Lines(Argv[2])) {
        std::istringstream Groups(Line);
        std::vector<int> Units;
        int N;
        while (Groups >> N)
            Units.push_back(N);
        Inputs.push_back(Units);
    }
    long Passed = 0, Failed = 0;
    for (int P = 3; P < Argc; ++P) {
        const std::vector<std::string> Program = Lines(Argv[P]);
        TTuringMachine M;
        for (std::size_t I = 0; I < InstrCount; ++I)
            M.Instructions[I] =
                I < Program.size() ? TTuringMachine::ParseInstruction(Program[I]) : TInstruction();
        bool Halted = false;
        M.OnStop = [&Halted](TTuringMachine*) { Halted = true; };
        for (const std::vector<int>& Units : Inputs) {
            for (std::string& Cell : M.Band)
                Cell = "0";
            std::size_t Cell = 1;
            int Sum = 0;
            for (const int N : Units) {
                for (int K = 0; K < N && Cell < BandLength; ++K)
                    M.Band[Cell++] = "1";
                ++Cell;
                Sum += N;
            }
            M.Head = 1;
            M.State = "0";
            M.LastInstr = TInstruction();
            M.CurrentInstr = TInstruction();
            M.ExecutedCount = 0;
            M.MaxSteps = Limit;
            Halted = false;
            try {
                M.Run();
            } catch (const ETuringLeftOutOfBand&) {
            }
            const long Ones = std::count(M.Band.begin(), M.Band.end(), std::string("1"));
            if (Halted && Ones == Sum)
                ++Passed;
            else
                ++Failed;
        }
    }
    std::printf("%ld passed, %ld failed\n", Passed, Failed);
    return 0;
}
