// Classes of the same structure as the game's stored records, and a driver that
// writes each stored shape with the .NET binary formatter ("write DIR") or loads
// the streams the game wrote and checks their values ("check DIR"). Built as
// Assembly-CSharp so its classes carry the library name the game writes.
using System;
using System.Linq;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

[Serializable]
public class Move {
    public int mIndex;
    public int mDir;
    public int mOffset;
    public Move(int index, int dir, int offset) { mIndex = index; mDir = dir; mOffset = offset; }
}

[Serializable]
public class LevelData {
    public int mLevelNumber;
    public List<Move> mUserMoveList = new List<Move>();
    public float mTimeSaved;
    public float mBestTime;
    public int mBestMoves;
    public int mDisruptMoveCount;
}

[Serializable]
public class UserData {
    public object mHints;
    public object mPracticeMapSize;
    public object mPracticeLevelImageIsFromAsset;
    public object mPracticeLevelNumber;
    public object mBeginnerPassed;
}

[Serializable]
public class Setting {
    public object mMusicStatus;
    public object mSoundStatus;
    public object mShowABC123;
}

public static class NrbfCompat {
    static List<Move> Moves(params int[] fields) {
        var moves = new List<Move>();
        for (int i = 0; i + 2 < fields.Length; i += 3) moves.Add(new Move(fields[i], fields[i + 1], fields[i + 2]));
        return moves;
    }

    static List<Move> ThousandMoves() {
        var moves = new List<Move>();
        for (int i = 0; i < 1000; i++) moves.Add(new Move(i * 7 % 81, 1 + i % 2, i % 17 - 8));
        return moves;
    }

    static LevelData SavedLevel() {
        var data = new LevelData();
        data.mLevelNumber = 12;
        data.mUserMoveList = Moves(7, 1, -2, 0, 2, 1, 8, 2, -1);
        data.mTimeSaved = 12.5f;
        data.mBestTime = 30.25f;
        data.mBestMoves = 17;
        data.mDisruptMoveCount = 2;
        return data;
    }

    static UserData SomeUserData() {
        var data = new UserData();
        data.mPracticeMapSize = 5;
        data.mPracticeLevelImageIsFromAsset = false;
        data.mBeginnerPassed = true;
        return data;
    }

    static UserData DefaultUserData() {
        var data = new UserData();
        data.mHints = 100;
        data.mPracticeMapSize = 3;
        data.mPracticeLevelImageIsFromAsset = true;
        data.mPracticeLevelNumber = 1;
        data.mBeginnerPassed = false;
        return data;
    }

    static Setting SomeSetting() {
        var setting = new Setting();
        setting.mMusicStatus = true;
        setting.mSoundStatus = false;
        return setting;
    }

    // Streams the game must load; the "capacity" ones hold lists whose item array is
    // longer than growing one item at a time would make it.
    static Dictionary<string, object> Shapes() {
        var movesCapacity = new List<Move>(300);
        movesCapacity.AddRange(Moves(1, 1, 1, 2, 2, -2, 3, 1, 3));
        var intsCapacity = new List<int>(10);
        intsCapacity.Add(5);
        intsCapacity.Add(-6);
        return new Dictionary<string, object> {
            {"level_data", SavedLevel()},
            {"level_data_new", new LevelData()},
            {"moves_1000", ThousandMoves()},
            {"moves_empty", new List<Move>()},
            {"moves_capacity", movesCapacity},
            {"ints", new List<int> {3, 1, 2}},
            {"ints_empty", new List<int>()},
            {"ints_capacity", intsCapacity},
            {"seed", 37},
            {"seed_negative", -1},
            {"userdata", SomeUserData()},
            {"userdata_defaults", DefaultUserData()},
            {"setting", SomeSetting()},
        };
    }

    static string Text(object value) {
        if (value == null) return "null";
        if (value is Move) { var m = (Move)value; return m.mIndex + "," + m.mDir + "," + m.mOffset + ";"; }
        if (value is System.Collections.IList) {
            var text = "[";
            foreach (var item in (System.Collections.IList)value) text += Text(item) + " ";
            return text + "]";
        }
        if (value is LevelData) {
            var d = (LevelData)value;
            return "LevelData " + d.mLevelNumber + " " + Text(d.mUserMoveList) + " " + d.mTimeSaved.ToString("R") + " " +
                   d.mBestTime.ToString("R") + " " + d.mBestMoves + " " + d.mDisruptMoveCount;
        }
        if (value is UserData) {
            var u = (UserData)value;
            return "UserData " + Text(u.mHints) + " " + Text(u.mPracticeMapSize) + " " + Text(u.mPracticeLevelImageIsFromAsset) + " " +
                   Text(u.mPracticeLevelNumber) + " " + Text(u.mBeginnerPassed);
        }
        if (value is Setting) {
            var s = (Setting)value;
            return "Setting " + Text(s.mMusicStatus) + " " + Text(s.mSoundStatus) + " " + Text(s.mShowABC123);
        }
        return value.GetType().Name + " " + value;
    }

    // Loads each file as the formatter does and prints what it holds, one line each.
    static int Dump(string[] files) {
        var formatter = new BinaryFormatter();
        int failures = 0;
        foreach (var path in files) {
            try {
                using (var stream = File.OpenRead(path)) Console.WriteLine(path + ": " + Text(formatter.Deserialize(stream)));
            } catch (Exception error) {
                Console.WriteLine(path + ": " + error.Message);
                failures++;
            }
        }
        return failures == 0 ? 0 : 1;
    }

    public static int Main(string[] args) {
        if (args.Length >= 2 && args[0] == "dump") return Dump(args.Skip(1).ToArray());
        if (args.Length != 2 || (args[0] != "write" && args[0] != "check")) {
            Console.Error.WriteLine("usage: NrbfCompat write|check DIR, or NrbfCompat dump FILE...");
            return 2;
        }
        var formatter = new BinaryFormatter();
        int failures = 0;
        foreach (var shape in Shapes()) {
            string path = Path.Combine(args[1], shape.Key);
            if (args[0] == "write") {
                using (var stream = File.Create(path)) formatter.Serialize(stream, shape.Value);
                continue;
            }
            if (!File.Exists(path)) continue;
            try {
                object loaded;
                using (var stream = File.OpenRead(path)) loaded = formatter.Deserialize(stream);
                string expected = Text(shape.Value), actual = Text(loaded);
                if (loaded.GetType() != shape.Value.GetType() || expected != actual) {
                    Console.WriteLine(shape.Key + ": expected " + expected + ", loaded " + actual);
                    failures++;
                }
            } catch (Exception error) {
                Console.WriteLine(shape.Key + ": " + error.Message);
                failures++;
            }
        }
        return failures == 0 ? 0 : 1;
    }
}
